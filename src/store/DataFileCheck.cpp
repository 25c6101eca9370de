/*
 * Reports on the four data files of a folder, one finding each, by a chain of tests in which the
 * first that settles the matter ends the look: folder and file access, an unfinished change,
 * SQLite's own integrity, the stored layout's version, a read-only open by the engine, and last
 * the full-text index. Later tests rely on earlier ones, so their order matters. The findings then
 * meet the damage marks kept beside the files: corruption found now sets a mark, and a mark set
 * earlier overrules a sound result. A separate query counts locations whose category is not on
 * file.
 */
#include "store/DataFileCheck.h"

#include "database/FullTextIndex.h"
#include "database/RecordEngine.h"
#include "database/StructureCheck.h"
#include "platform/FileIdentity.h"
#include "store/DamageMark.h"
#include "store/DataDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace zendrel {

DataFileCheck::DataFileCheck(const QString& dataFolder) : m_dataFolder(dataFolder) {}

// The order of this list is the order in which callers get the findings, and each check is
// complete before the marks are looked at.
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
        // Damaged alone does not set a mark. A file that the engine refuses for a reason other
        // than damage has corrupt false and is reported without one.
        if (f.state == State::Damaged && f.corrupt) {
            DamageMark::mark(path, f.detail);
        } else if (f.state == State::Sound && DamageMark::isMarked(path)) {
            // Only the state and the detail change here; corrupt stays false, because this look
            // found nothing itself. Missing and unreadable files keep their state even if a mark
            // lies beside them.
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
    // The folder comes first, since a file inside a folder that may not be read could otherwise
    // pass for a missing one. A folder that does not exist falls through and its files are
    // reported as Missing.
    if (QFileInfo::exists(m_dataFolder) && !mayBeRead(m_dataFolder)) {
        f.state = State::PermissionDenied;
        f.detail =
            QStringLiteral("the folder %1 may not be read").arg(QDir::toNativeSeparators(m_dataFolder));
        return f;
    }
    if (!QFileInfo::exists(path)) {
        f.state = State::Missing;
        f.detail = QStringLiteral("not found (made empty when first used)");
        return f;
    }
    if (!mayBeRead(path)) {
        f.state = State::PermissionDenied;
        f.detail = QStringLiteral("the file may not be read");
        return f;
    }
    // A journal left beside the file by a writer that died (one that is still at work holds its lock,
    // and the file reads as it was before its change): a read-only look cannot roll it back, so a copy
    // of both, rolled back, is checked in the file's place; the file itself is left for the next open.
    if (hasInterruptedChange(path)) {
        // The temporary folder and the copies in it are removed when this block ends, so the whole
        // check of the copy has to happen inside it.
        QTemporaryDir copies;
        const QString copy = rolledBackCopy(path, copies.path());
        if (copy.isEmpty()) {
            f.detail = QString::fromLatin1(kInterrupted);
            return f;
        }
        // The finding begun for the real file is handed on, so the result carries that file's name
        // and run() sets any mark beside the real file, not beside the copy.
        Finding rolledBack = checkFile(copy, f, layout);
        rolledBack.detail = rolledBack.detail.isEmpty() ? QString::fromLatin1(kInterrupted)
                                                        : QString::fromLatin1(kInterrupted) +
                                                              QStringLiteral("; ") + rolledBack.detail;
        return rolledBack;
    }
    return checkFile(path, f, layout);
}

bool DataFileCheck::hasInterruptedChange(const QString& path)
{
    // A journal that does not exist has size 0, just as an empty one, and neither counts. One with
    // content is not enough either, as a writer at work has one too; the file must also fail to
    // read cleanly.
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 &&
           !RecordEngine::integrityProblems(path, 1).isEmpty();
}

QString DataFileCheck::rolledBackCopy(const QString& path, const QString& folder)
{
    // The copy keeps its file name and the journal the same name with "-journal" added, because
    // that is how SQLite finds the journal of a database.
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    if (!QFile::copy(path, copy) ||
        !QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")))
        return QString();
    // QFile::copy takes over the permissions of the original, so copies of write-protected files
    // could not be rolled back without this.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(copy + QStringLiteral("-journal"), QFile::ReadOwner | QFile::WriteOwner);
    // Opening alone does not touch the file. SQLite rolls a leftover journal back at the first
    // read, which is why a query follows whose result nobody uses.
    SqliteConnection db;
    if (db.open(QUrl::fromLocalFile(copy).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw")) !=
            sqlite::Ok ||
        db.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) != sqlite::Ok)
        return QString();
    return copy;
}

DataFileCheck::Finding DataFileCheck::checkFile(const QString& path, Finding f,
                                                const FileLayout& layout) const
{
    const QStringList problems = RecordEngine::integrityProblems(path);
    if (!problems.isEmpty()) {
        f.state = State::Damaged;
        f.corrupt = true;
        f.detail = problems.join(QStringLiteral("; "));
        return f;
    }
    // Read-only, so that the check changes nothing; an older layout is told, not brought forward.
    {
        SqliteConnection db;
        int version = 0;
        const QString uri =
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        // An older layout, say version 1 where the program has 2, ends the check with the state
        // still Sound and a note in the detail. If the open or the reading of the version fails,
        // nothing is reported here and the engine's open below gives the verdict.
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
        // Any refusal makes the file Damaged, but only the engine's own Damaged result lets run()
        // mark it.
        f.corrupt = opened.result == EngineResult::Damaged;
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
    // Failing here says nothing about the records, which have passed by now, so it becomes a note
    // and the state stays as it was.
    if (db.open(uri + QStringLiteral("?mode=rw")) != sqlite::Ok) {
        f.detail = QStringLiteral("full-text index not checked: the file cannot be opened for writing");
        return f;
    }
    // Another process may hold a lock on the file at this moment; waiting for it keeps a busy file
    // from failing at once.
    db.setBusyTimeout(2000);
    if (const QString problem = index.problem(db.handle()); !problem.isEmpty()) {
        f.state = State::Damaged;
        f.corrupt = true;
        f.detail = problem;
    }
    return f;
}

// Returns -1 as soon as a file that exists cannot be opened or queried, and also when there is no
// locations file, so that 0 means that every location was matched.
qint64 DataFileCheck::locationsWithoutCategory() const
{
    const QDir folder(m_dataFolder);
    const QString locations =
        folder.filePath(QLatin1String(kLocationsFileName) + QLatin1String(kDataFileExtension));
    const QString categories =
        folder.filePath(QLatin1String(kCategoriesFileName) + QLatin1String(kDataFileExtension));
    if (!QFileInfo::exists(locations) || !mayBeRead(locations))
        return -1;
    SqliteConnection db;
    if (db.open(QUrl::fromLocalFile(QFileInfo(locations).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                QStringLiteral("?mode=ro")) != sqlite::Ok)
        return -1;
    // As it stands this counts every location, which is the answer when there is no categories
    // file. Otherwise the condition is appended below.
    QString sql = QStringLiteral("SELECT count(*) FROM main.data");
    if (QFileInfo::exists(categories)) {
        // The path is bound as a value and so needs no quoting in the SQL. Its mode=ro keeps the
        // attached file from being written or created.
        SqliteStatement attach(db.handle(), QStringLiteral("ATTACH ?1 AS categories"));
        attach.bindText(
            1, QUrl::fromLocalFile(QFileInfo(categories).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                   QStringLiteral("?mode=ro"));
        if (attach.step() != sqlite::Done)
            return -1;
        const FieldDef& located = locationsLayout().fields[LocationField::Category];
        const FieldDef& named = categoriesLayout().fields[CategoryField::Category];
        // NOT EXISTS counts a location at most once, however many categories there are. With
        // locations in A, A and B and a categories file that holds only A, the result is 1.
        sql += QStringLiteral(" AS l WHERE NOT EXISTS (SELECT 1 FROM categories.data AS c WHERE c.%1 = l.%2)")
                   .arg(sqlIdentifier(StructureCheck::shadowColumnName(named)),
                        sqlIdentifier(StructureCheck::shadowColumnName(located)));
    }
    SqliteStatement count(db.handle(), sql);
    return count.isValid() && count.step() == sqlite::Row ? count.columnInt(0) : -1;
}

} // namespace zendrel
