#pragma once

#include <QList>
#include <QString>
#include <QStyle>

#include <optional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace zendrel::OptionControls {

// What the option windows' radio groups and buttons share. A radio stands for the value of its text
// without the ampersand, the value a settings file keeps.
QString valueOf(const QAbstractButton* radio);
// Checks the radio that stands for `value`; none when no radio does.
void checkRadioFor(const QList<QAbstractButton*>& radios, const QString& value);
// The value of the checked radio; nothing when none is checked.
std::optional<QString> checkedValue(const QList<QAbstractButton*>& radios);
// A push button with one of the style's icons that Enter does not press.
QPushButton* iconButton(const QString& text, QStyle::StandardPixmap icon, QWidget* parent);

} // namespace zendrel::OptionControls
