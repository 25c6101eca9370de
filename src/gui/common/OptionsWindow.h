#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QStandardItemModel;

namespace zendrel {

class OpenFileDialog;
class Printer;
class Store;
class WindowPositionStore;
struct HelpText;

// What the export and import option windows share. From the top: an introduction; the file row, its
// label, the file's name (the files of earlier runs listed under it, with a heading) and "&Browse"; the
// window's own choices, which take the room the window is given; then its further rows and the row of
// "&OK", "Cancel" and "Help!". A category prompt and list, shown only for the choice that needs them,
// keep their place while hidden. Cancel closes the window.
//
// A window builds itself in the order of its tab stops: top(), its own controls (the category ones
// made here), buttons(), then its layout rows and finally finishBuild(). It binds its controls to its
// rules in the hooks below.
class OptionsWindow : public QWidget
{
    Q_OBJECT

public:
    ~OptionsWindow() override;

    QComboBox* fileNameBox() const { return m_fileName; }
    QPushButton* browseButton() const { return m_browse; }
    QLabel* categoryPrompt() const { return m_categoryPrompt; }
    QComboBox* categoryBox() const { return m_category; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }

protected:
    enum class IntroLines
    {
        One,
        Wrapped
    };

    // What the top of the window shows.
    struct Top
    {
        QString title; // "Export"
        QString intro; // the text above the file row
        IntroLines introLines;
        QString fileLabel; // "E&xport to File:"
        int fileNameWidth; // the longest name, in characters
    };

    // The help's text window prints on `printer`.
    OptionsWindow(Store& store, WindowPositionStore& positions, OpenFileDialog& fileDialog, Printer& printer);

    void top(const Top& shown);
    QLabel* makeCategoryPrompt(const QString& text, QWidget* parent);
    // The categories in the order in which they were stored, `width` dialog units wide.
    QComboBox* makeCategoryBox(int width, QWidget* parent);
    void buttons();
    // The window's own choices, in the row that takes the room.
    void addChoices(QLayout* choices);
    void addButtonRow(int row);
    QGridLayout* rows() const { return m_rows; }
    // Shows the choices, then gives the window its designed size (in dialog units) or the room its
    // controls need, and connects what every options window does.
    void finishBuild(int width, int height);

    void showFileHistory(const QString& heading, const QStringList& names);
    void showCategoryControls(bool shown);
    // Asks for a file with the open-file dialog; `chosen` gets its name, blank when none was chosen.
    void chooseFile(std::function<void(const QString&)> chosen);
    // The same with the file types a window offers, such as "HTML files (*.htm *.html)".
    void chooseFile(const QStringList& types, std::function<void(const QString&)> chosen);
    // Opens the help text, read from `directory` or the program's folders, modal to this window; the
    // choices are shown again when it has closed.
    void showHelpText(const HelpText& text, const QString& directory);

    // The shared values into the controls, and back.
    virtual void showChoices() = 0;
    virtual void takeChoices() = 0;
    // The typed file name into the shared values.
    virtual void acceptFileName() = 0;
    virtual void browse() = 0;
    virtual void startRun() = 0;
    virtual void showHelp() = 0;

    Store& m_store;
    WindowPositionStore& m_positions;

private:
    QComboBox* makeFileNameBox(int width);

    OpenFileDialog& m_fileDialog;
    Printer& m_printer;

    QGridLayout* m_rows = nullptr;
    QComboBox* m_fileName = nullptr;
    QStandardItemModel* m_fileHistory = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_categoryPrompt = nullptr;
    QComboBox* m_category = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
};

} // namespace zendrel
