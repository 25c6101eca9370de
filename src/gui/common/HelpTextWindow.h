#pragma once

#include "gui/common/ModalWindow.h"

#include <QStringList>

class QPushButton;

namespace zendrel {

class Printer;
class Store;
class TextViewer;
class WindowPositionStore;

// Which help text an option window shows: its window title, its file and the section of zndl.INI where
// the window keeps its place.
struct HelpText
{
    QString title;    // "Export Help"
    QString fileName; // "export.txt"
    QString section;  // "ExportHelp"

    static HelpText exportHelp();
    static HelpText importHelp();
};

// A help text of an option window: its lines in the text viewer, and "&Close". The text is read from
// the first of `folders` that holds it; when none does, the data store reports its "File Load Error"
// and the window does not open. Opens modal to its caller with start(), keeps its place and size under
// the text's section, emits finished() when it has closed (or could not open) and deletes itself.
class HelpTextWindow : public ModalWindow
{
    Q_OBJECT

public:
    // The viewer's Print prints on `printer`, which outlives the window.
    HelpTextWindow(Store& store, WindowPositionStore& positions, Printer& printer, const HelpText& text,
                   const QStringList& folders, QWidget* caller);

    void start();

    TextViewer* viewer() const { return m_viewer; }
    QPushButton* closeButton() const { return m_close; }

private:
    Store& m_store;
    HelpText m_text;
    QStringList m_folders;
    TextViewer* m_viewer;
    QPushButton* m_close;
};

} // namespace zendrel
