/*
 * Sets up the managers of the program's data files over one record engine, links them by relations
 * and feeds their changes to the undo history. Paths are handed over as functions, worked out when
 * asked for and not at construction. The engine's end of a transaction goes on to the undo
 * history, and a check on the locations file looks up the category of each record. Writes by other
 * processes are found by comparing each open file with the last look at it.
 */
#include "store/Store.h"

#include "database/KeyedFile.h"
#include "platform/FileIdentity.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <QDir>
#include <QFileInfo>

namespace zendrel {

QString Store::dataFilePath(const QString& name) const
{
    const QString inFolder = QDir(m_dataFolder).filePath(name + QLatin1String(kDataFileExtension));
    // A folder that may not be read hides its files: that is no reason to read them as empty.
    if (m_missingDataFiles == MissingDataFiles::Create || QFileInfo::exists(inFolder) ||
        (QFileInfo::exists(m_dataFolder) && !mayBeRead(m_dataFolder)))
        return inFolder;
    if (!m_emptyFiles)
        m_emptyFiles = std::make_unique<EmptyDataFolder>();
    return m_emptyFiles->filePath(name + QLatin1String(kDataFileExtension));
}

QString Store::namedFilePath(const QString& name)
{
    // Only a name without a suffix is extended: "links" gets the extension, while "links.v2"
    // counts as having one and stays as typed.
    QFileInfo info(name);
    if (info.suffix().isEmpty())
        info.setFile(name + QLatin1String(kDataFileExtension));
    return info.absoluteFilePath();
}

Store::Store(const QString& dataFolder, MessageService& messages)
    : m_dataFolder(QDir(dataFolder).absolutePath()), m_reporter(messages),
      m_undo(m_engine, m_reporter, m_changes)
{
    const auto fixedName = [](const char* name) { return [name] { return QString::fromLatin1(name); }; };
    // Captures the file name, not the path: dataFilePath() runs at each call, so a mode set by
    // setMissingDataFiles() after construction still counts.
    const auto dataPath = [this](const char* name) {
        return [this, name] { return dataFilePath(QString::fromLatin1(name)); };
    };
    // Set up in the order ZENDRL, ImportZENDRL, AsciiFile, OutFile, Categories, CatHTML, History; each
    // file manager, then its relation manager; the relations once every manager exists.
    m_locationsFile = std::make_unique<FileManager>(
        m_engine, m_reporter, locationsLayout(), dataPath(kLocationsFileName), fixedName(kLocationsFileName));
    m_locationsRelations = std::make_unique<RelationManager>(*m_locationsFile, m_engine, m_reporter);
    m_importedFile = std::make_unique<FileManager>(
        m_engine, m_reporter, importedLocationsLayout(),
        [this] { return namedFilePath(m_importedLocationsFile); },
        [this] { return m_importedLocationsFile.text(); });
    m_importedRelations = std::make_unique<RelationManager>(*m_importedFile, m_engine, m_reporter);
    m_asciiFile = std::make_unique<LineFileManager>(QStringLiteral("AsciiFile"));
    m_outFile = std::make_unique<LineFileManager>(QStringLiteral("OutFile"));
    m_categoriesFile =
        std::make_unique<FileManager>(m_engine, m_reporter, categoriesLayout(), dataPath(kCategoriesFileName),
                                      fixedName(kCategoriesFileName));
    m_categoriesRelations = std::make_unique<RelationManager>(*m_categoriesFile, m_engine, m_reporter);
    m_fragmentsFile = std::make_unique<FileManager>(
        m_engine, m_reporter, fragmentsLayout(), dataPath(kFragmentsFileName), fixedName(kFragmentsFileName));
    m_fragmentsRelations = std::make_unique<RelationManager>(*m_fragmentsFile, m_engine, m_reporter);
    m_historyFile = std::make_unique<FileManager>(m_engine, m_reporter, historyLayout(),
                                                  dataPath(kHistoryFileName), fixedName(kHistoryFileName));
    m_historyRelations = std::make_unique<RelationManager>(*m_historyFile, m_engine, m_reporter);

    m_locationsRelations->addRelation(*m_categoriesRelations, CategoryKey::ByCategory,
                                      {{LocationField::Category, CategoryField::Category}},
                                      RelationRule::None, RelationRule::None);
    // The rules cascade from a category to its fragments and locations, not the other way: the
    // relations back to the categories carry no rule.
    m_categoriesRelations->addRelation(*m_fragmentsRelations, FragmentKey::ByCategoryKind,
                                       {{CategoryField::Category, FragmentField::Category}},
                                       RelationRule::Cascade, RelationRule::Cascade);
    m_categoriesRelations->addRelation(*m_locationsRelations, LocationKey::ByCategory,
                                       {{CategoryField::Category, LocationField::Category}},
                                       RelationRule::Cascade, RelationRule::Cascade);
    m_fragmentsRelations->addRelation(*m_categoriesRelations, CategoryKey::ByCategory,
                                      {{FragmentField::Category, CategoryField::Category}},
                                      RelationRule::None, RelationRule::None);

    m_locationsFile->setUndoHistory(m_undo, CatalogueFile::Locations);
    m_categoriesFile->setUndoHistory(m_undo, CatalogueFile::Categories);
    m_fragmentsFile->setUndoHistory(m_undo, CatalogueFile::Fragments);
    m_undo.setFile(CatalogueFile::Locations, *m_locationsFile);
    m_undo.setFile(CatalogueFile::Categories, *m_categoriesFile);
    m_undo.setFile(CatalogueFile::Fragments, *m_fragmentsFile);
    m_engine.setTransactionEnded([this](bool committed) { m_undo.transactionEnded(committed); });

    m_locationsFile->setFieldCheck(
        [this](const FieldValues& location) { return checkLocationCategory(location); });
}

Store::~Store()
{
    // m_undo is declared after the engine and so goes before it; without this, a transaction
    // ending during teardown could call into a history already destroyed.
    m_engine.setTransactionEnded({});
    // Taken down in the order ZENDRL, ImportZENDRL, AsciiFile, OutFile, Categories, CatHTML, History.
    m_locationsRelations.reset();
    m_locationsFile.reset();
    m_importedRelations.reset();
    m_importedFile.reset();
    m_asciiFile.reset();
    m_outFile.reset();
    m_categoriesRelations.reset();
    m_categoriesFile.reset();
    m_fragmentsRelations.reset();
    m_fragmentsFile.reset();
    m_historyRelations.reset();
    m_historyFile.reset();
}

void Store::lookForOtherWriters()
{
    // Inside a transaction or snapshot the connection's view of the files is fixed, so a look
    // would tell nothing new; the next one outside catches up.
    if (!m_engine.handle() || m_engine.inTransaction() || m_engine.inSnapshot())
        return;
    bool changed = false;
    bool replaced = false;
    for (const FileManager* file : {m_locationsFile.get(), m_categoriesFile.get(), m_fragmentsFile.get()}) {
        if (!file->file())
            continue;
        const QString schema = file->file()->schema();
        const LastLook now{m_engine.dataVersion(schema), fileIdentity(file->path())};
        const auto known = m_lastLooks.find(schema);
        if (known == m_lastLooks.end()) {
            m_lastLooks.emplace(schema, now);
            continue;
        }
        // SQLite's data_version stays the same for the connection's own commits, so only other
        // writers count. With 5 known and 7 now, the windows are told once, as 7 becomes the known
        // value.
        changed = changed || known->second.dataVersion != now.dataVersion;
        replaced = replaced || known->second.identity != now.identity;
        known->second = now;
    }
    // Ordinary writes by another process leave the undo steps standing, since each record is
    // compared when a step is applied. In a replaced file the positions they hold mean nothing.
    if (replaced)
        m_undo.clear();
    if (changed || replaced)
        m_changes.publish(CatalogueChange::manyChanged(true));
}

// Looks the category up in the categories file and returns false unless it is found. Names found
// are remembered within a transaction; outside one, each call looks again, as another process may
// delete a category in between.
bool Store::checkLocationCategory(const FieldValues& location)
{
    const bool inTransaction = m_engine.inTransaction();
    // A new transaction, or a write to the categories since the last call, such as a deletion,
    // makes the remembered names worthless.
    if (!inTransaction || m_confirmed.transaction != m_engine.transactionSerial() ||
        m_confirmed.categoryWrites != m_categoriesFile->writes()) {
        m_confirmed.categories.clear();
        m_confirmed.last.reset();
        m_confirmed.transaction = m_engine.transactionSerial();
        m_confirmed.categoryWrites = m_categoriesFile->writes();
    }
    const QString category = location[LocationField::Category].toString();
    if (inTransaction && m_confirmed.last == category)
        return true;
    // Names that differ only in letter case, or beyond the width of the stored field, share one
    // entry. Once "News" is confirmed, "news" fails the exact comparison above but is found here
    // without a read.
    const QString folded =
        keyFold(cutToWidth(category, categoriesLayout().fields[CategoryField::Category].width));
    if (inTransaction && m_confirmed.categories.contains(folded)) {
        m_confirmed.last = category;
        return true;
    }
    CategoryRecord wanted;
    wanted.category = category;
    const Outcome found = m_categoriesFile->tryFetch(CategoryKey::ByCategory, wanted);
    if (found == Outcome::Done) {
        if (inTransaction) {
            m_confirmed.categories.insert(folded);
            m_confirmed.last = category;
        }
        return true;
    }
    // A failed read does not prove the category missing, so it gets its own message. The location
    // is refused all the same.
    if (found == Outcome::Busy || found == Outcome::Failed) {
        m_categoriesFile->reportReadFailure(found);
    } else if (found != Outcome::NotOpen) {
        MessageArgs args;
        args.file = m_locationsFile->name();
        args.field = locationsLayout().fieldLabel(LocationField::Category);
        args.message = QStringLiteral("Categories");
        m_reporter.report(Message::FieldNotInFile, args);
    }
    return false;
}

} // namespace zendrel
