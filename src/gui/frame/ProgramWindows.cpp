/*
 * Registers factories under procedure names, so that the frame can start windows without knowing
 * their classes. A factory runs only when startWindow() looks its name up; it takes the store, the
 * positions and the frame from the context and the shared services from this object. Those
 * factories capture this object, so it must live as long as windows can be started. The locations
 * browse also receives this object itself, and openLinkCheck() and openDuplicates() lead back to
 * the frame it was opened in.
 */
#include "gui/frame/ProgramWindows.h"

#include "gui/categories/CategoriesBrowse.h"
#include "gui/clipboard/MonitorClipboardWindow.h"
#include "gui/common/ProgressWindow.h"
#include "gui/export/ExportOptionsWindow.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/WindowRegistry.h"
#include "gui/import/FavoritesLoaderWindow.h"
#include "gui/import/ImportOptionsWindow.h"
#include "gui/import/MergeWindow.h"
#include "gui/links/DuplicatesWindow.h"
#include "gui/links/LinkCheckWindow.h"
#include "gui/locations/LocationsBrowse.h"
#include "gui/reports/ReportProgress.h"
#include "platform/WindowPositionStore.h"
#include "store/ProcedureNames.h"

namespace zendrel {

// These helpers are made once and shared: both browses use m_forms, while the import window works
// with m_categoryForms.
ProgramWindows::ProgramWindows(Store& store, WindowPositionStore& positions, QueryBuilder& queryBuilder,
                               MessageService& messages)
    : m_forms(store, positions), m_categoryForms(store, positions), m_queries(queryBuilder, messages)
{
}

void ProgramWindows::registerWith(WindowRegistry& windows)
{
    windows.add(QString::fromLatin1(Procedure::BrowseZENDRL), [this](const WindowContext& c) {
        // The frame is noted as the browse is made, because openLinkCheck() and openDuplicates()
        // need it and get no context of their own.
        m_frame = &c.frame;
        return new LocationsBrowse({c.store, m_queries, m_forms, c.positions.path(), m_desktop.shell,
                                    m_desktop.cursor, m_desktop.currentDirectory, m_desktop.clipboard,
                                    m_desktop.favorites, this});
    });
    windows.add(QString::fromLatin1(Procedure::CheckLinks),
                [](const WindowContext& c) { return new LinkCheckWindow(c.store); });
    windows.add(QString::fromLatin1(Procedure::FindDuplicates),
                [](const WindowContext& c) { return new DuplicatesWindow(c.store); });
    // Ending the program at an error stop of the run closes the frame.
    windows.add(
        QString::fromLatin1(Procedure::Export),
        [this](const WindowContext& c) {
            // The context exists only while startWindow() calls the factory. The callback
            // therefore binds to the frame it refers to, not to the context, and stays valid as
            // long as the frame does.
            return new ExportOptionsWindow(c.store, c.positions,
                                           {m_desktop.shell, m_desktop.cursor, m_desktop.currentDirectory,
                                            m_desktop.fileDialog, m_desktop.printer},
                                           c.frame.frameBodyTags(),
                                           [&frame = c.frame] { frame.closeWithoutAsking(); });
        },
        PositionMode::NotKept);
    // "Internet Explorer..." runs the favourites loader and then closes the import window.
    windows.add(QString::fromLatin1(Procedure::ImportMain), [this](const WindowContext& c) {
        return new ImportOptionsWindow(
            c.store, c.positions,
            {m_desktop.currentDirectory, m_desktop.fileDialog, m_categoryForms, m_desktop.printer,
             [this, &store = c.store, &positions = c.positions](QWidget* caller, std::function<void()> done) {
                 // This runs long after the factory has returned, so the store and the positions
                 // are bound directly here too, not through the context.
                 auto* loader = new FavoritesLoaderWindow(store, positions, m_desktop.favorites,
                                                          m_desktop.fileDialog, caller);
                 // The connection is made before start(), so that even an immediate end is
                 // noticed. With the caller as its context it lapses when the caller is destroyed,
                 // and done() is then not called.
                 QObject::connect(loader, &FavoritesLoaderWindow::finished, caller,
                                  [done](ModalWindow::Ending) { done(); });
                 loader->start();
             }});
    });
    windows.add(QString::fromLatin1(Procedure::ImportZENDRL), [this](const WindowContext& c) {
        return new MergeWindow(c.store, c.positions, m_desktop.fileDialog, m_desktop.currentDirectory);
    });
    windows.add(QString::fromLatin1(Procedure::BrowseCategories), [this](const WindowContext& c) {
        return new CategoriesBrowse(c.store, c.positions, m_forms);
    });
    windows.add(QString::fromLatin1(Procedure::MonitorClipboard), [this](const WindowContext& c) {
        return new MonitorClipboardWindow(c.store, m_desktop.clipboard);
    });
    // The reports print on the printer that "Print Setup" sets up; their progress opens centred.
    for (const ReportKind kind : {ReportKind::ByDescription, ReportKind::ByLocation, ReportKind::ByCategory,
                                  ReportKind::ByRating, ReportKind::ByKeyword, ReportKind::Categories}) {
        // One loop serves the six reports: the definition gives the name to register, and the kind
        // is captured by value because the loop variable changes with each round.
        windows.add(
            QString::fromLatin1(reportDefinition(kind).procedure),
            [this, kind](const WindowContext& c) {
                return (new ReportProgress(c.store, kind, c.positions, m_desktop.printer))->window();
            },
            PositionMode::KeptElseCentred);
    }
}

// Does nothing before a locations browse has been made, as its factory is what sets m_frame.
void ProgramWindows::openLinkCheck()
{
    if (m_frame)
        m_frame->startWindow(QString::fromLatin1(Procedure::CheckLinks));
}

void ProgramWindows::openDuplicates()
{
    // The window is started by name, just as the menu entry does it, so each call opens another
    // one.
    if (m_frame)
        m_frame->startWindow(QString::fromLatin1(Procedure::FindDuplicates));
}

} // namespace zendrel
