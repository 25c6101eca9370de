#pragma once

#include "engine/import/ImportRun.h"
#include "platform/CurrentDirectory.h"
#include "platform/FixedText.h"
#include "platform/IniFile.h"
#include "store/FileHistory.h"

#include <QDateTime>
#include <QString>

namespace zendrel {

class Store;

// The longest import file name.
inline constexpr int kImportFileNameWidth = 255;

// The import choices as section Import of ZENDRL.INI keeps them and the options window shows them:
// texts of fixed width as the window spells them ("HTML Document", "Make Best Guess", ...).
struct ImportSettings
{
    FixedText<kImportFileNameWidth> fileName;
    FixedText<20> type;
    FixedText<20> categoryMethod;
};

// The rules of the import options window, without the window, and its choices: the settings of
// section Import of ZENDRL.INI, and the category for "Selected Category", kept in that section too.
// The run is handed them as its options.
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
    // Every other format the run reads (XBEL, JSON backups and exports, CSV with a header), and the
    // three above too, told from the document's content.
    static constexpr char kOtherFormat[] = "Other (Detected)";
    static constexpr char kSelectedCategory[] = "Selected Category";
    static constexpr char kMakeBestGuess[] = "Make Best Guess";
    static constexpr char kAskForEach[] = "Ask for Each URL";

    ImportChoices(Store& store, CurrentDirectory& directory);
    ~ImportChoices();
    ImportChoices(const ImportChoices&) = delete;
    ImportChoices& operator=(const ImportChoices&) = delete;

    // Each key's default is the choice's current one (blank before the first read); a blank type
    // becomes "HTML Document" and a blank method "Make Best Guess".
    void readSettings();
    void writeSettings();

    // The choices but the selected category, which the window's controls show and set.
    ImportSettings& settings() { return m_settings; }
    const ImportSettings& settings() const { return m_settings; }
    // What a run of the choices does.
    ImportOptions runOptions() const;

    const QString& selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString& category);

    QStringList previousImports() { return m_history.names(); }
    const QString& rememberedDirectory() const { return m_rememberedDirectory; }
    void restoreDirectory();

    // The steps before a run: the remembered directory made current; then, unless the file name is
    // blank, the import recorded in History (at `now`) and the choices written to ZENDRL.INI.
    RunStart prepareRun(const QDateTime& now);

private:
    Store& m_store;
    CurrentDirectory& m_directory;
    IniFile m_ini;
    FileHistory m_history;
    ImportSettings m_settings;
    QString m_rememberedDirectory;
    QString m_selectedCategory;
};

} // namespace zendrel
