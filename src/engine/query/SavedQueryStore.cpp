/*
 * Reads and writes saved queries as JSON: a root object holds "procedures", which maps each
 * procedure key to an array of objects with id, description and filter. Each call starts from
 * readFile(), and nothing is cached between calls but the last error text. The changing methods
 * read the file, stop if it has an error, edit one procedure's array and write the whole root
 * back, so other procedures are carried along unchanged.
 */
#include "engine/query/SavedQueryStore.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zendrel {

namespace {

const QString kProcedures = QStringLiteral("procedures");
const QString kId = QStringLiteral("id");
const QString kDescription = QStringLiteral("description");
const QString kFilter = QStringLiteral("filter");

// Procedure identifiers are found without regard to letter case.
QString procedureKey(const QString& procedure)
{
    // Keys are looked up in this form, so " browse " and "BROWSE" share one list. A key stored in
    // the file in another form would not be found.
    return procedure.trimmed().toUpper();
}

struct FileContent
{
    QJsonObject root;
    QString error; // empty when the file was read (or is missing)
};

FileContent readFile(const QString& path)
{
    FileContent content;
    QFile file(path);
    // A missing file is no error: the root stays empty, and the first insert() can then create the
    // file.
    if (!file.exists())
        return content;
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // The root is filled only when the text parses and "procedures" is an object. Otherwise the
    // error is set, which is what keeps the changing methods from writing over a file of some
    // other content.
    if (parseError.error != QJsonParseError::NoError)
        content.error = parseError.errorString();
    else if (!doc.isObject() || !doc.object().value(kProcedures).isObject())
        content.error = QStringLiteral("not a file of saved queries");
    else
        content.root = doc.object();
    return content;
}

bool writeFile(const QString& path, const QJsonObject& root, QString& error)
{
    return writeFileAtomically(path, QJsonDocument(root).toJson(QJsonDocument::Indented), &error);
}

SavedQuery fromJson(const QJsonObject& o)
{
    return {o.value(kId).toInteger(), o.value(kDescription).toString(), o.value(kFilter).toString()};
}

QJsonObject toJson(const SavedQuery& q)
{
    return {{kId, q.id}, {kDescription, q.description}, {kFilter, q.filter}};
}

} // namespace

SavedQueryStore::SavedQueryStore(const QString& path) : m_path(path) {}

std::vector<SavedQuery> SavedQueryStore::list(const QString& procedure) const
{
    const FileContent content = readFile(m_path);
    std::vector<SavedQuery> out;
    // Missing keys turn into empty objects and arrays, so an unknown procedure gives an empty
    // list. An unreadable file does too, and errorText() is left as it was.
    const QJsonArray queries =
        content.root.value(kProcedures).toObject().value(procedureKey(procedure)).toArray();
    for (const QJsonValue& v : queries)
        out.push_back(fromJson(v.toObject()));
    // Queries whose descriptions differ only in letter case are ordered by id, so "open" with id 2
    // comes after "Open" with id 1.
    std::stable_sort(out.begin(), out.end(), [](const SavedQuery& a, const SavedQuery& b) {
        const int c = a.description.compare(b.description, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    return out;
}

std::optional<SavedQuery> SavedQueryStore::select(const QString& procedure, qint64 id) const
{
    // An unreadable file looks the same here as an id that is not there, since list() is empty for
    // both.
    for (const SavedQuery& q : list(procedure)) {
        if (q.id == id)
            return q;
    }
    return std::nullopt;
}

std::optional<SavedQuery> SavedQueryStore::insert(const QString& procedure, const QString& description,
                                                  const QString& filter)
{
    FileContent content = readFile(m_path);
    if (!content.error.isEmpty()) {
        m_errorText = content.error;
        return std::nullopt;
    }
    QJsonObject procedures = content.root.value(kProcedures).toObject();
    QJsonArray queries = procedures.value(procedureKey(procedure)).toArray();
    // The new id is one above the highest in this procedure: ids 1 and 4 give 5, and an empty list
    // starts at 1.
    qint64 highest = 0;
    for (const QJsonValue& v : queries)
        highest = std::max(highest, v.toObject().value(kId).toInteger());
    const SavedQuery added{highest + 1, description, filter};
    queries.append(toJson(added));
    // The array and the object are copies, so each has to be put back into its parent before
    // writing, or the new query would be lost.
    procedures.insert(procedureKey(procedure), queries);
    content.root.insert(kProcedures, procedures);
    if (!writeFile(m_path, content.root, m_errorText))
        return std::nullopt;
    return added;
}

bool SavedQueryStore::change(const QString& procedure, const SavedQuery& query)
{
    FileContent content = readFile(m_path);
    if (!content.error.isEmpty()) {
        m_errorText = content.error;
        return false;
    }
    QJsonObject procedures = content.root.value(kProcedures).toObject();
    QJsonArray queries = procedures.value(procedureKey(procedure)).toArray();
    for (qsizetype i = 0; i < queries.size(); ++i) {
        if (queries.at(i).toObject().value(kId).toInteger() == query.id) {
            // The entry is replaced whole and keeps its place in the array; the order shown to the
            // user comes from list().
            queries.replace(i, toJson(query));
            procedures.insert(procedureKey(procedure), queries);
            content.root.insert(kProcedures, procedures);
            return writeFile(m_path, content.root, m_errorText);
        }
    }
    // Reached when no entry has the id, for instance because another window removed it. Nothing is
    // written then.
    m_errorText = QStringLiteral("the query is no longer saved");
    return false;
}

bool SavedQueryStore::remove(const QString& procedure, qint64 id)
{
    FileContent content = readFile(m_path);
    if (!content.error.isEmpty()) {
        m_errorText = content.error;
        return false;
    }
    QJsonObject procedures = content.root.value(kProcedures).toObject();
    QJsonArray queries = procedures.value(procedureKey(procedure)).toArray();
    for (qsizetype i = 0; i < queries.size(); ++i) {
        if (queries.at(i).toObject().value(kId).toInteger() == id) {
            queries.removeAt(i);
            // Removing the last query leaves the procedure's key with an empty array, which list()
            // reads as no queries.
            procedures.insert(procedureKey(procedure), queries);
            content.root.insert(kProcedures, procedures);
            return writeFile(m_path, content.root, m_errorText);
        }
    }
    m_errorText = QStringLiteral("the query is no longer saved");
    return false;
}

} // namespace zendrel
