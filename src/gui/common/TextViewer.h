#pragma once

#include <QListView>

class QMenu;
class QPrinter;
class QStringListModel;

namespace zendrel {

class MessageService;
class Printer;

// The text viewer: a text file's lines, one per row, with a popup menu (right button, or the menu
// key) to find a text, print the lines, move to the top, a page up, a page down or the bottom, and
// go to a line by its number. Find and Goto ask in small windows of their own, modal to the viewer's
// window; a text that is not found is told through the message service. Print asks in the print
// dialog on the program's printer, so it starts from the printer and paper chosen in "Print Setup"
// and what is chosen there holds for later prints; the printer must outlive the viewer.
class TextViewer : public QListView
{
    Q_OBJECT

public:
    TextViewer(MessageService& messages, Printer& printer, QWidget* parent);

    void setLines(const QStringList& lines);
    QStringList lines() const;
    int currentLine() const; // from 1; 0 when there are no lines

    QMenu& popupMenu() { return *m_menu; }
    // The next line after the current one that holds `text` (letter case ignored), from the top again
    // after the last line.
    void find(const QString& text);
    void goToLine(int line);
    void moveToTop();
    void movePageUp();
    void movePageDown();
    void moveToBottom();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void askFind();
    void askPrint();
    void askGoto();
    void print(QPrinter* printer);
    int rowsPerPage() const;
    void moveTo(int row);

    MessageService& m_messages;
    Printer& m_printer;
    QStringListModel* m_model;
    QMenu* m_menu;
    QString m_lastFind;
};

} // namespace zendrel
