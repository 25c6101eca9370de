#pragma once

class QPrinter;
class QWidget;

namespace zendrel {

// The program's one printer: the printer and paper chosen in its set-up, on which every print is
// made (the reports from their preview, the text viewer's lines), so that a choice made once holds
// everywhere. A choice made in a print dialog opened on printer() holds as well. It outlives every
// window that prints.
class Printer
{
public:
    virtual ~Printer() = default;

    // The printer to paint on and to open print dialogs on, set up as chosen.
    virtual QPrinter& printer() = 0;
    // Asks for the printer and its paper, modal to `caller`'s window; returns at once. What the user
    // accepts there is printer()'s from then on; a cancel changes nothing.
    virtual void setUp(QWidget* caller) = 0;
};

} // namespace zendrel
