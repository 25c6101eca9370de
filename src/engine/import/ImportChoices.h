#pragma once

#include "platform/CurrentDirectory.h"
#include "platform/IniFile.h"
#include "store/FileHistory.h"

#include <QDateTime>
#include <QString>

namespace zendrel {

class Store;

// The rules of the import options window, without the window. The choices live in the shared
// values, where the run reads them (ImportFileName, ImportType, ImportCategoryMethod), and here: the
// category for "Selected Category", which the window hands to the run.
//
// Made when the window opens: it opens the Categories and History files (closed again when it goes),
// remembers the current directory and reads the choices from section Import of ZENDRL.INI. Before a
// run the window calls prepareRun().
class ImportChoices
{
public:
    enum class RunStart
    {
        Ready,
        NameMissing
    };

    static constexpr char kHtmlDocument[] = "HTML Document";
    static constexpr char kCommaDelimited[] = "Comma-delimited file";
    static constexpr char kAnyText[] = "Any ASCII text file";
    static constexpr char kSelectedCategory[] = "Selected Category";
    static constexpr char kMakeBestGuess[] = "Make Best Guess";
    static constexpr char kAskForEach[] = "Ask for Each URL";

    ImportChoices(Store& store, CurrentDirectory& directory);
    ~ImportChoices();
    ImportChoices(const ImportChoices&) = delete;
    ImportChoices& operator=(const ImportChoices&) = delete;

    // Each key's default is the value's current one; a blank type becomes "HTML Document" and a blank
    // method "Make Best Guess".
    void readSettings();
    void writeSettings();

    const QString& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString& category);

    QStringList previousImports() { return m_history.names(); }
    const QString& rememberedDirectory() const { return m_rememberedDirectory; }
    void restoreDirectory();

    // The steps before a run: the remembered directory made current; then, unless the file name is
    // blank, the import recorded in History (at `now`), WorkFileName set to the file name and the
    // choices written to ZENDRL.INI.
    RunStart prepareRun(const QDateTime& now);

private:
    Store& m_store;
    CurrentDirectory& m_directory;
    IniFile m_settings;
    FileHistory m_history;
    QString m_rememberedDirectory;
    QString m_selectedCategory;
};

} // namespace zendrel
