#pragma once

#include "platform/Printer.h"

#include <QPrinter>

namespace zendrel {

// The desktop's printers through one QPrinter at high resolution, starting on the system's default
// printer. The set-up is the system's print dialog, titled "Print Setup", showing the choice of
// printer (or a PDF file) and its paper only.
class SystemPrinter : public Printer
{
public:
    SystemPrinter();

    QPrinter& printer() override { return m_printer; }
    void setUp(QWidget* caller) override;

private:
    QPrinter m_printer;
};

} // namespace zendrel
