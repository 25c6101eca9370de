#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace zendrel {

class Printer;
class Store;
class TextViewer;
class WindowPositionStore;

// "Import Help": the lines of import.txt in the text viewer, and "&Close". The text is read from the
// first of `folders` that holds it; when none does, the data store reports its "File Load Error" and
// the window does not open. Opens modal to its caller with start(), keeps its place and size under
// "ImportHelp", emits helpFinished when it has closed and deletes itself.
class ImportHelpWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr char kFileName[] = "import.txt";

    // The viewer's Print prints on `printer`, which outlives the window.
    ImportHelpWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                     const QStringList& folders, QWidget* caller);

    void start();

    TextViewer* viewer() const { return m_viewer; }
    QPushButton* closeButton() const { return m_close; }

signals:
    void helpFinished();

public slots:
    void done(int result) override;

private:
    Store& m_store;
    WindowPositionStore& m_positions;
    QStringList m_folders;
    TextViewer* m_viewer;
    QPushButton* m_close;
    bool m_shown = false;
};

} // namespace zendrel
