/*
 * Shows a list of strings one per row and moves through them by a single current row. The page,
 * line number and find commands end in moveTo(), which keeps the row within the list, so they may
 * ask for rows that do not exist. Commands that need an answer open a dialog that deletes itself
 * and reports back by a signal, so the ask functions return before anything has been chosen.
 */
#include "gui/common/TextViewer.h"

#include "platform/MessageService.h"
#include "platform/Printer.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringListModel>
#include <QTextDocument>

namespace zendrel {

TextViewer::TextViewer(MessageService& messages, Printer& printer, QWidget* parent)
    : QListView(parent), m_messages(messages), m_printer(printer), m_model(new QStringListModel(this)),
      m_menu(new QMenu(this))
{
    setModel(m_model);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // rowsPerPage() measures row 0 alone and counts on the other rows being as high.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);

    m_menu->addAction(QStringLiteral("&Find"), this, &TextViewer::askFind);
    m_menu->addAction(QStringLiteral("&Print"), this, &TextViewer::askPrint);
    m_menu->addSeparator();
    QMenu* move = m_menu->addMenu(QStringLiteral("&Move"));
    move->addAction(QStringLiteral("&Top"), this, &TextViewer::moveToTop);
    move->addAction(QStringLiteral("Page &Up"), this, &TextViewer::movePageUp);
    move->addAction(QStringLiteral("Page &Down"), this, &TextViewer::movePageDown);
    move->addAction(QStringLiteral("Bottom"), this, &TextViewer::moveToBottom);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("&Goto"), this, &TextViewer::askGoto);
}

void TextViewer::setLines(const QStringList& lines)
{
    // A new list resets the model and with it the current row, so the first line is made current
    // again; an empty list leaves no current row.
    m_model->setStringList(lines);
    moveTo(0);
}

QStringList TextViewer::lines() const
{
    return m_model->stringList();
}

int TextViewer::currentLine() const
{
    return m_model->rowCount() == 0 ? 0 : currentIndex().row() + 1;
}

void TextViewer::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->popup(event->globalPos());
}

void TextViewer::find(const QString& text)
{
    if (text.isEmpty())
        return;
    m_lastFind = text;
    const QStringList all = lines();
    const int count = int(all.size());
    // The search starts below the current row and takes each row once, the current one last. With
    // 5 rows and row 3 current, `from` is 4 and the rows tried are 4, 0, 1, 2, 3. An empty list
    // skips the loop and ends in the notice.
    const int from = currentIndex().isValid() ? currentIndex().row() + 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        if (all.at(row).contains(text, Qt::CaseInsensitive)) {
            moveTo(row);
            return;
        }
    }
    m_messages.show(MessageLevel::Notice, QStringLiteral("Find"),
                    QStringLiteral("\"%1\" was not found.").arg(text));
}

void TextViewer::goToLine(int line)
{
    moveTo(line - 1);
}

void TextViewer::moveToTop()
{
    moveTo(0);
}

void TextViewer::movePageUp()
{
    // May go below zero: from row 5 with 20 rows to a page it asks for -15, which moveTo() turns
    // into row 0.
    moveTo(currentIndex().row() - rowsPerPage());
}

void TextViewer::movePageDown()
{
    moveTo(currentIndex().row() + rowsPerPage());
}

void TextViewer::moveToBottom()
{
    moveTo(m_model->rowCount() - 1);
}

int TextViewer::rowsPerPage() const
{
    // Without rows the hint is not positive and a page counts as one row; a view lower than one
    // row gives 1 too, so a page step is never zero.
    const int rowHeight = sizeHintForRow(0);
    return rowHeight > 0 ? std::max(1, viewport()->height() / rowHeight) : 1;
}

void TextViewer::moveTo(int row)
{
    const int count = m_model->rowCount();
    // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (count == 0)
        return;
    const QModelIndex index = m_model->index(std::clamp(row, 0, count - 1));
    setCurrentIndex(index);
    scrollTo(index);
}

void TextViewer::askFind()
{
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Find"));
    dialog->setLabelText(QStringLiteral("Find what:"));
    dialog->setTextValue(m_lastFind);
    connect(dialog, &QInputDialog::textValueSelected, this, &TextViewer::find);
    dialog->open();
}

void TextViewer::askGoto()
{
    if (m_model->rowCount() == 0)
        return;
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Goto"));
    dialog->setLabelText(QStringLiteral("Line number:"));
    dialog->setInputMode(QInputDialog::IntInput);
    // The range goes in before the value, because the dialog cuts a value to the range it has at
    // that moment.
    dialog->setIntRange(1, m_model->rowCount());
    dialog->setIntValue(std::max(1, currentLine()));
    connect(dialog, &QInputDialog::intValueSelected, this, &TextViewer::goToLine);
    dialog->open();
}

void TextViewer::askPrint()
{
    auto* dialog = new QPrintDialog(&m_printer.printer(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this, &TextViewer::print);
    dialog->open();
}

void TextViewer::print(QPrinter* printer)
{
    // Each line becomes a paragraph in the viewer's fixed-pitch font, so columns stay aligned on
    // paper; the document breaks the pages itself.
    QTextDocument document;
    document.setDefaultFont(font());
    document.setPlainText(lines().join(QLatin1Char('\n')));
    document.print(printer);
}

} // namespace zendrel
