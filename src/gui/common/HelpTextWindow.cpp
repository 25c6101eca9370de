/*
 * Shows a plain help text in a modal window, or reports why it cannot. A HelpText chooses the
 * title, file and settings section; the constructor builds and sizes the window, and start() then
 * loads the file and opens it.
 */
#include "gui/common/HelpTextWindow.h"

#include "store/ProcedureNames.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/TextViewer.h"
#include "platform/HelpTextFile.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>

namespace zendrel {

namespace {

constexpr int kShownColumns = 82;

} // namespace

// The three strings follow the member order of HelpText. All are QString, so a swapped pair would
// still compile.
HelpText HelpText::exportHelp()
{
    return {QStringLiteral("Export Help"), QStringLiteral("export.txt"),
            QString::fromLatin1(Procedure::ExportHelp)};
}

HelpText HelpText::importHelp()
{
    return {QStringLiteral("Import Help"), QStringLiteral("import.txt"),
            QString::fromLatin1(Procedure::ImportHelp)};
}

// The base class takes its section from the parameter `text`, because m_text is not yet
// constructed when the base is.
HelpTextWindow::HelpTextWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                               const HelpText& text, const QStringList& folders, QWidget* caller)
    : ModalWindow(caller, positions, text.section), m_store(store), m_text(text), m_folders(folders),
      m_viewer(new TextViewer(store.reporter().messageService(), printer, this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setWindowTitle(m_text.title);
    m_viewer->setAccessibleName(QStringLiteral("Help text"));
    auto* layout = new QGridLayout(this);
    // The viewer spans both columns; the stretch on column 0 keeps the button at the right.
    layout->addWidget(m_viewer, 0, 0, 1, 2);
    layout->addWidget(m_close, 1, 1);
    layout->setColumnStretch(0, 1);
    m_close->setAutoDefault(false);
    // Wide enough for a help text's lines of 80 characters in the viewer's fixed font.
    const int textWidth =
        m_viewer->fontMetrics().horizontalAdvance(QString(kShownColumns, QLatin1Char('x'))) +
        m_viewer->verticalScrollBar()->sizeHint().width() + 2 * m_viewer->frameWidth() +
        layout->contentsMargins().left() + layout->contentsMargins().right();
    // The zero height lets expandedTo() raise only the width: the larger of 296 units and the
    // text's width wins, while the height stays at 136 units.
    resize(DialogUnits::size(*this, 296, 136).expandedTo(QSize(textWidth, 0)));
    connect(m_close, &QPushButton::clicked, this, &HelpTextWindow::reject);
}

void HelpTextWindow::start()
{
    // Loading comes before open(), so a failed load ends the window as cancelled without showing
    // it.
    HelpTextFile text;
    if (!text.load(m_text.fileName, m_folders)) {
        MessageArgs args;
        args.file = m_text.fileName;
        args.errorText = text.errorText();
        m_store.reporter().report(Message::FileLoadError, args);
        finish(Ending::Cancelled);
        return;
    }
    m_viewer->setLines(text.lines());
    open();
    m_viewer->setFocus();
}

} // namespace zendrel
