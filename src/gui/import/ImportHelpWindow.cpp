/*
 * Loads a help text into a viewer and shows it in a dialog. The constructor only builds the
 * controls; start() reads the text and then either opens the dialog or reports the error and frees
 * the object. An opened dialog ends in done(), and m_shown ties the two together, so that the
 * position is stored and helpFinished emitted once for an opening.
 */
#include "gui/import/ImportHelpWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/TextViewer.h"
#include "gui/common/WindowPlacement.h"
#include "platform/HelpTextFile.h"
#include "platform/WindowPositionStore.h"
#include "store/Store.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollBar>

namespace zendrel {

namespace {

const QString kSection = QStringLiteral("ImportHelp");
constexpr int kShownColumns = 82;

} // namespace

ImportHelpWindow::ImportHelpWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                                   const QStringList& folders, QWidget* caller)
    : QDialog(caller), m_store(store), m_positions(positions), m_folders(folders),
      m_viewer(new TextViewer(store.reporter().messageService(), printer, this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Import Help"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_viewer, 0, 0, 1, 2);
    layout->addWidget(m_close, 1, 1);
    layout->setColumnStretch(0, 1);
    m_close->setAutoDefault(false);
    // Wide enough for a help text's lines of 80 characters in the viewer's fixed font.
    const int textWidth =
        m_viewer->fontMetrics().horizontalAdvance(QString(kShownColumns, QLatin1Char('x'))) +
        m_viewer->verticalScrollBar()->sizeHint().width() + 2 * m_viewer->frameWidth() +
        layout->contentsMargins().left() + layout->contentsMargins().right();
    // expandedTo with a height of 0 can raise only the width; the height stays the one from the
    // dialog units.
    resize(DialogUnits::size(*this, 296, 136).expandedTo(QSize(textWidth, 0)));
    connect(m_close, &QPushButton::clicked, this, &ImportHelpWindow::reject);
}

void ImportHelpWindow::start()
{
    HelpTextFile text;
    if (!text.load(QString::fromLatin1(kFileName), m_folders)) {
        MessageArgs args;
        args.file = QString::fromLatin1(kFileName);
        args.errorText = text.errorText();
        m_store.reporter().report(19, args);
        emit helpFinished();
        // A dialog that was not opened does not pass through done(), so WA_DeleteOnClose would not
        // free it.
        deleteLater();
        return;
    }
    m_viewer->setLines(text.lines());
    WindowPlacement::apply(*this, m_positions.restore(kSection));
    m_shown = true;
    open();
    m_viewer->setFocus();
}

void ImportHelpWindow::done(int result)
{
    // The flag is cleared first, so a repeated call neither stores nor emits again. The position
    // is read while the window is still up, before QDialog::done hides it.
    const bool wasShown = m_shown;
    m_shown = false;
    if (wasShown)
        m_positions.store(kSection, WindowPlacement::read(*this));
    QDialog::done(result);
    if (wasShown)
        emit helpFinished();
}

} // namespace zendrel
