#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zendrel {

struct SavedQuery
{
    qint64 id = 0; // unique within its procedure
    QString description;
    QString filter;
};

// The saved queries of every procedure, kept in one JSON file (in the settings folder, beside the
// INI files). Every call reads the file as it is now and every change replaces it atomically, so that
// two windows saving queries do not undo each other's work. A file that cannot be read as saved
// queries is never overwritten: changes are then refused.
class SavedQueryStore
{
public:
    explicit SavedQueryStore(const QString& path);

    const QString& path() const { return m_path; }
    // The procedure's queries by description (letter case ignored).
    std::vector<SavedQuery> list(const QString& procedure) const;
    std::optional<SavedQuery> select(const QString& procedure, qint64 id) const;
    // Each returns false when the file could not be read or written, or (change, remove) when the
    // query is no longer there; errorText() then says why.
    std::optional<SavedQuery> insert(const QString& procedure, const QString& description,
                                     const QString& filter);
    bool change(const QString& procedure, const SavedQuery& query);
    bool remove(const QString& procedure, qint64 id);
    const QString& errorText() const { return m_errorText; }

private:
    QString m_path;
    QString m_errorText;
};

} // namespace zendrel
