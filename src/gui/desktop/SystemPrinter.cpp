#include "gui/desktop/SystemPrinter.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

namespace zendrel {

SystemPrinter::SystemPrinter() : m_printer(QPrinter::HighResolution) {}

void SystemPrinter::setUp(QWidget* caller)
{
    auto* dialog = new QPrintDialog(&m_printer, caller);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Setup"));
    // Only which printer and which paper: page ranges and copies belong to a print, not to the set-up.
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Its button keeps the choice and prints nothing. A dialog the system draws itself has no such box.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog->open();
}

} // namespace zendrel
