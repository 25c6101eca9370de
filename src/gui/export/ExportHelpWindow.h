#pragma once

#include "gui/common/ModalWindow.h"

#include <QStringList>

class QPushButton;

namespace zendrel {

class Printer;
class Store;
class TextViewer;
class WindowPositionStore;

// "Export Help": the lines of export.txt in the text viewer, and "&Close". The text is read from the
// first of `folders` that holds it; when none does, the data store reports its "File Load Error" and
// the window does not open. Opens modal to its caller with start(), keeps its place and size under
// "ExportHelp", emits finished() when it has closed (or could not open) and deletes itself.
class ExportHelpWindow : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr char kFileName[] = "export.txt";

    // The viewer's Print prints on `printer`, which outlives the window.
    ExportHelpWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                     const QStringList& folders, QWidget* caller);

    void start();

    TextViewer* viewer() const { return m_viewer; }
    QPushButton* closeButton() const { return m_close; }

private:
    Store& m_store;
    QStringList m_folders;
    TextViewer* m_viewer;
    QPushButton* m_close;
};

} // namespace zendrel
