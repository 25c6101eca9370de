#include "store/Store.h"

#include "database/KeyedFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"

#include <QDir>
#include <QFileInfo>

namespace zendrel {

namespace {

template <class Record> BufferAccess bufferOf(Record& record)
{
    return {[&record] { return record.toValues(); },
            [&record](const FieldValues& v) { record.fromValues(v); },
            [&record](const StoredRow& row) { record.fromRow(row); }};
}

} // namespace

QString Store::dataFilePath(const QString& name) const
{
    const QString inFolder = QDir(m_dataFolder).filePath(name + QLatin1String(kDataFileExtension));
    if (m_missingDataFiles == MissingDataFiles::Create || QFileInfo::exists(inFolder))
        return inFolder;
    if (!m_emptyFiles)
        m_emptyFiles = std::make_unique<QTemporaryDir>();
    return m_emptyFiles->filePath(name + QLatin1String(kDataFileExtension));
}

QString Store::namedFilePath(const QString& name)
{
    QFileInfo info(name);
    if (info.suffix().isEmpty())
        info.setFile(name + QLatin1String(kDataFileExtension));
    return info.absoluteFilePath();
}

Store::Store(const QString& dataFolder, MessageService& messages)
    : m_dataFolder(QDir(dataFolder).absolutePath()), m_reporter(messages)
{
    const auto fixedName = [](const char* name) { return [name] { return QString::fromLatin1(name); }; };
    const auto dataPath = [this](const char* name) {
        return [this, name] { return dataFilePath(QString::fromLatin1(name)); };
    };
    auto& g = m_globals;

    // Set up in the order ZENDRL, ImportZENDRL, AsciiFile, OutFile, Categories, CatHTML, History; each
    // file manager, then its relation manager; the relations once every manager exists.
    m_zendrlFile =
        std::make_unique<FileManager>(m_engine, m_reporter, zendrlLayout(), bufferOf(m_buffers.URL),
                                      dataPath(kLocationsFileName), fixedName(kLocationsFileName));
    m_zendrlRelations = std::make_unique<RelationManager>(*m_zendrlFile, m_engine, m_reporter);
    m_importFile = std::make_unique<FileManager>(
        m_engine, m_reporter, importZendrlLayout(), bufferOf(m_buffers.ILoc),
        [&g] { return namedFilePath(g.WorkFileName.text()); }, [&g] { return g.WorkFileName.text(); });
    m_importRelations = std::make_unique<RelationManager>(*m_importFile, m_engine, m_reporter);
    m_asciiFile = std::make_unique<LineFileManager>(QStringLiteral("AsciiFile"), m_buffers.ASC,
                                                    [&g] { return g.WorkFileName.text(); });
    m_outFile = std::make_unique<LineFileManager>(QStringLiteral("OutFile"), m_buffers.OUT,
                                                  [&g] { return g.ExportFileName.text(); });
    m_categoriesFile =
        std::make_unique<FileManager>(m_engine, m_reporter, categoriesLayout(), bufferOf(m_buffers.CAT),
                                      dataPath(kCategoriesFileName), fixedName(kCategoriesFileName));
    m_categoriesRelations = std::make_unique<RelationManager>(*m_categoriesFile, m_engine, m_reporter);
    m_catHtmlFile =
        std::make_unique<FileManager>(m_engine, m_reporter, catHtmlLayout(), bufferOf(m_buffers.HTM),
                                      dataPath(kCatHtmlFileName), fixedName(kCatHtmlFileName));
    m_catHtmlRelations = std::make_unique<RelationManager>(*m_catHtmlFile, m_engine, m_reporter);
    m_historyFile =
        std::make_unique<FileManager>(m_engine, m_reporter, historyLayout(), bufferOf(m_buffers.HIS),
                                      dataPath(kHistoryFileName), fixedName(kHistoryFileName));
    m_historyRelations = std::make_unique<RelationManager>(*m_historyFile, m_engine, m_reporter);

    m_zendrlRelations->addRelation(*m_categoriesRelations, CatKey::K_Category,
                                   {{UrlField::Category, CatField::Category}}, RelationRule::None,
                                   RelationRule::None);
    m_categoriesRelations->addRelation(*m_catHtmlRelations, HtmKey::KeyCategoryHTML,
                                       {{CatField::Category, HtmField::Category}}, RelationRule::Cascade,
                                       RelationRule::Cascade);
    m_categoriesRelations->addRelation(*m_zendrlRelations, UrlKey::K_Category,
                                       {{CatField::Category, UrlField::Category}}, RelationRule::Cascade,
                                       RelationRule::Cascade);
    m_catHtmlRelations->addRelation(*m_categoriesRelations, CatKey::K_Category,
                                    {{HtmField::Category, CatField::Category}}, RelationRule::None,
                                    RelationRule::None);

    m_zendrlFile->setFieldCheck([this] { return checkLocationCategory(); });
}

Store::~Store()
{
    // Taken down in the order ZENDRL, ImportZENDRL, AsciiFile, OutFile, Categories, CatHTML, History.
    m_zendrlRelations.reset();
    m_zendrlFile.reset();
    m_importRelations.reset();
    m_importFile.reset();
    m_asciiFile.reset();
    m_outFile.reset();
    m_categoriesRelations.reset();
    m_categoriesFile.reset();
    m_catHtmlRelations.reset();
    m_catHtmlFile.reset();
    m_historyRelations.reset();
    m_historyFile.reset();
}

bool Store::checkLocationCategory()
{
    const bool inTransaction = m_engine.inTransaction();
    if (!inTransaction || m_confirmed.transaction != m_engine.transactionSerial() ||
        m_confirmed.categoryWrites != m_categoriesFile->writes()) {
        m_confirmed.records.clear();
        m_confirmed.transaction = m_engine.transactionSerial();
        m_confirmed.categoryWrites = m_categoriesFile->writes();
    }
    const QString folded =
        keyFold(cutToWidth(m_buffers.URL.Category, categoriesLayout().fields[CatField::Category].width));
    if (inTransaction) {
        if (const auto it = m_confirmed.records.find(folded); it != m_confirmed.records.end()) {
            // As the lookup would have left it.
            m_buffers.CAT.fromValues(it->second);
            return true;
        }
    }
    m_buffers.CAT.Category = m_buffers.URL.Category;
    const Outcome found = m_categoriesFile->tryFetch(CatKey::K_Category);
    if (found == Outcome::Done) {
        if (inTransaction)
            m_confirmed.records[folded] = m_categoriesFile->current().values;
        return true;
    }
    if (found == Outcome::Busy || found == Outcome::Failed) {
        m_categoriesFile->reportReadFailure(found);
    } else if (found != Outcome::NotOpen) {
        MessageArgs args;
        args.file = m_zendrlFile->name();
        args.field = QStringLiteral("URL:Category");
        args.message = QStringLiteral("Categories");
        m_reporter.report(14, args);
    }
    return false;
}

} // namespace zendrel
