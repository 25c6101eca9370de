#pragma once

#include "database/RecordEngine.h"
#include "platform/FileIdentity.h"
#include "platform/FixedText.h"
#include "store/EmptyDataFolder.h"
#include "store/ErrorReporter.h"
#include "store/FileManager.h"
#include "store/LineFileManager.h"
#include "store/OpenBrowses.h"
#include "store/Records.h"
#include "store/RelationManager.h"
#include "store/UndoHistory.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zendrel {

// The program's data: the record engine, the open browses, the error reporter
// and the file and relation managers of the seven files, set up once and shared by every window.
// The data files live in `dataFolder` and are opened there by full path.
class Store
{
public:
    // How a data file that the data folder does not hold is met: made there at its first use (the
    // desktop program and the commands that write), or read as an empty file made in a temporary
    // folder of the store's own, so that a command that only reads leaves nothing behind.
    enum class MissingDataFiles
    {
        Create,
        ReadAsEmpty
    };

    Store(const QString& dataFolder, MessageService& messages);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& dataFolder() const { return m_dataFolder; }
    QString dataFilePath(const QString& name) const;
    // Before any file is opened.
    void setMissingDataFiles(MissingDataFiles mode) { m_missingDataFiles = mode; }
    // The file that a typed name names: relative names are taken from the current directory, and a name
    // without an extension gets the engine's ".TPS".
    static QString namedFilePath(const QString& name);

    RecordEngine& engine() { return m_engine; }
    ErrorReporter& reporter() { return m_reporter; }
    // The open locations browses, each with its number.
    OpenBrowses& openBrowses() { return m_openBrowses; }
    // What every open window is told after each change, and the undo history of the changes; both
    // work once the history records (UndoHistory::setRecording).
    ChangeNotice& changes() { return m_changes; }
    UndoHistory& undo() { return m_undo; }
    // Tells the open windows when another process changed a data file since the last look (SQLite's
    // data_version of each open file); cheap when nothing changed. A data file that another file has
    // replaced underneath ends the undo history: its steps name records of the file that went.
    void lookForOtherWriters();

    RelationManager& locations() { return *m_locationsRelations; }
    RelationManager& importedLocations() { return *m_importedRelations; }
    // The other database's locations file that importedLocations() opens, read at each open: a
    // relative name is taken from the current directory, and a name without an extension gets ".TPS".
    void setImportedLocationsFile(const QString& name) { m_importedLocationsFile = name; }
    RelationManager& categories() { return *m_categoriesRelations; }
    RelationManager& fragments() { return *m_fragmentsRelations; }
    RelationManager& history() { return *m_historyRelations; }
    LineFileManager& asciiFile() { return *m_asciiFile; }
    LineFileManager& outFile() { return *m_outFile; }

    // The check of every locations record: its category must exist (message 14 when it does not).
    bool checkLocationCategory(const FieldValues& location);

private:
    QString m_dataFolder;
    MissingDataFiles m_missingDataFiles = MissingDataFiles::Create;
    mutable std::unique_ptr<EmptyDataFolder> m_emptyFiles; // made at the first file it stands in for
    RecordEngine m_engine;
    ErrorReporter m_reporter;
    OpenBrowses m_openBrowses;
    ChangeNotice m_changes;
    UndoHistory m_undo;
    struct LastLook
    {
        qint64 dataVersion = 0;
        std::optional<FileIdentity> identity;
    };
    std::map<QString, LastLook> m_lastLooks; // by schema
    FixedText<255> m_importedLocationsFile;

    std::unique_ptr<FileManager> m_locationsFile, m_importedFile, m_categoriesFile, m_fragmentsFile,
        m_historyFile;
    std::unique_ptr<RelationManager> m_locationsRelations, m_importedRelations, m_categoriesRelations,
        m_fragmentsRelations, m_historyRelations;
    std::unique_ptr<LineFileManager> m_asciiFile, m_outFile;

    // Categories found by the check within the present transaction: while it lasts no other process
    // can change them, so a cascade or a bulk insert looks each up once.
    struct ConfirmedCategories
    {
        quint64 transaction = 0;
        quint64 categoryWrites = 0;
        std::set<QString> categories; // by letter-case-free name
        // The one confirmed last, as the location gave it: a run of locations in one category
        // is let through without folding its name again.
        std::optional<QString> last;
    };
    ConfirmedCategories m_confirmed;
};

} // namespace zendrel
