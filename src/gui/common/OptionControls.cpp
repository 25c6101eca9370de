/*
 * Turns option radios into the values kept in settings, and back, by comparing button text without
 * its ampersands.
 */
#include "gui/common/OptionControls.h"

#include <QAbstractButton>
#include <QPushButton>

namespace zendrel::OptionControls {

QString valueOf(const QAbstractButton* radio)
{
    // text() returns a copy, so the button keeps its mnemonic: a radio labelled "&Tab" gives
    // "Tab".
    return radio->text().remove(QLatin1Char('&'));
}

void checkRadioFor(const QList<QAbstractButton*>& radios, const QString& value)
{
    // Exclusive radios cannot all be unchecked; the group is made free while it is set.
    for (QAbstractButton* radio : radios)
        radio->setAutoExclusive(false);
    for (QAbstractButton* radio : radios)
        radio->setChecked(valueOf(radio) == value);
    for (QAbstractButton* radio : radios)
        radio->setAutoExclusive(true);
}

std::optional<QString> checkedValue(const QList<QAbstractButton*>& radios)
{
    for (const QAbstractButton* radio : radios)
        if (radio->isChecked())
            return valueOf(radio);
    return std::nullopt;
}

QPushButton* iconButton(const QString& text, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    // Qt makes push buttons in a dialog auto-default, and a focused one would then take Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace zendrel::OptionControls
