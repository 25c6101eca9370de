#include "store/DataFileCheck.h"

#include "database/FullTextIndex.h"
#include "database/RecordEngine.h"
#include "database/StructureCheck.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zendrel {

DataFileCheck::DataFileCheck(const QString& dataFolder) : m_dataFolder(dataFolder) {}

std::vector<DataFileCheck::Finding> DataFileCheck::run() const
{
    std::vector<Finding> findings = {check(QLatin1String(kLocationsFileName), locationsLayout()),
                                     check(QLatin1String(kCategoriesFileName), categoriesLayout()),
                                     check(QLatin1String(kFragmentsFileName), fragmentsLayout()),
                                     check(QLatin1String(kHistoryFileName), historyLayout())};
    // Damage found is remembered beside the file, so that no process writes to it until it is
    // repaired; damage met earlier stays until then, even where this look found nothing.
    for (Finding& f : findings) {
        const QString path = QDir(m_dataFolder).filePath(f.fileName);
        if (f.state == State::Damaged) {
            DamageMark::mark(path, f.detail);
        } else if (f.state == State::Sound && DamageMark::isMarked(path)) {
            f.state = State::Damaged;
            f.detail = QStringLiteral("marked damaged: ") + DamageMark::note(path);
        }
    }
    return findings;
}

DataFileCheck::Finding DataFileCheck::check(const QString& name, const FileLayout& layout) const
{
    Finding f;
    f.fileName = name + QLatin1String(kDataFileExtension);
    const QString path = QDir(m_dataFolder).filePath(f.fileName);
    if (!QFileInfo::exists(path)) {
        f.state = State::Missing;
        f.detail = QStringLiteral("not found (made empty when first used)");
        return f;
    }
    const QStringList problems = RecordEngine::integrityProblems(path);
    if (!problems.isEmpty()) {
        f.state = State::Damaged;
        f.detail = problems.join(QStringLiteral("; "));
        return f;
    }
    // Read-only, so that the check changes nothing; an older layout is told, not brought forward.
    {
        SqliteConnection db;
        int version = 0;
        const QString uri =
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        if (db.open(uri + QStringLiteral("?mode=ro")) == sqlite::Ok &&
            StructureCheck::storedVersion(db.handle(), QStringLiteral("main"), layout, &version).ok() &&
            version < layout.version) {
            f.detail = QStringLiteral("layout %1, brought forward when next opened").arg(version);
            return f;
        }
    }
    RecordEngine engine;
    const EngineStatus opened = engine.open(layout.label, path, layout, OpenMode::ReadOnly);
    if (!opened.ok()) {
        f.state = State::Damaged;
        f.detail = opened.description;
        return f;
    }
    engine.close(layout.label);
    const FullTextIndex index(layout, QStringLiteral("main"));
    if (!index.hasFields())
        return f;
    // FTS5 compares its index with the records only on a connection that may write; the check runs
    // in a transaction that is rolled back, so nothing changes.
    SqliteConnection db;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    if (db.open(uri + QStringLiteral("?mode=rw")) != sqlite::Ok) {
        f.detail = QStringLiteral("full-text index not checked: the file cannot be opened for writing");
        return f;
    }
    db.setBusyTimeout(2000);
    if (const QString problem = index.problem(db.handle()); !problem.isEmpty()) {
        f.state = State::Damaged;
        f.detail = problem;
    }
    return f;
}

} // namespace zendrel
