#include "gui/common/AccessibleNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace zendrel::AccessibleNames {

namespace {

// The label that names `field`, as a screen reader says it: without its mnemonic and its colon.
QString labelOf(const QWidget& window, const QWidget* field)
{
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == field) {
            QString text = label->text();
            text.remove(QLatin1Char('&'));
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return text.trimmed();
        }
    return {};
}

QString withoutFinalStop(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

void give(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->accessibleName().isEmpty())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().isEmpty()) {
            if (!button->toolTip().isEmpty())
                button->setAccessibleName(withoutFinalStop(button->toolTip()));
            else if (qobject_cast<QLineEdit*>(button->parentWidget()))
                button->setAccessibleName(QStringLiteral("Clear")); // a field's clear button
        } else if (auto* sheet = qobject_cast<QTabWidget*>(w)) {
            // A sheet chooses among its pages: it is named by them.
            QStringList pages;
            for (int i = 0; i < sheet->count(); ++i)
                pages << sheet->tabText(i).remove(QLatin1Char('&'));
            sheet->setAccessibleName(QStringLiteral("Pages: ") + pages.join(QStringLiteral(", ")));
        } else if (!qobject_cast<QAbstractButton*>(w)) {
            // A field is named by the label that names it.
            const QString name = labelOf(window, w);
            if (!name.isEmpty())
                w->setAccessibleName(name);
        }
    }
    // The field of an editable drop-down is a control of its own.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        if (QLineEdit* field = box->lineEdit(); field && field->accessibleName().isEmpty())
            field->setAccessibleName(box->accessibleName());
}

} // namespace zendrel::AccessibleNames
