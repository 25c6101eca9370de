#pragma once

#include "store/Records.h"

#include <QFile>
#include <QString>

#include <set>
#include <vector>

namespace zendrel::bench {

// What one batch of a document's lines (kBatchLines of them) adds: the categories met first there,
// then its locations. The floor inserts each batch's rows once their lines are read.
struct ExpectedBatch
{
    std::vector<CategoryRecord> categories;
    std::vector<LocationRecord> locations;
};

// Writes a browser's bookmark file of nested folders, with "<DD>" lines, character references and
// non-ASCII titles, and keeps what an import of it with "Make Best Guess" must store, batch by batch.
class BookmarkFileWriter
{
public:
    BookmarkFileWriter(QFile& file, int bookmarks) : m_file(file), m_wanted(bookmarks) {}

    bool write();

    static constexpr int kBatchLines = 500;
    const std::vector<ExpectedBatch>& batches() const { return m_batches; }
    qint64 lines() const { return m_lines; }
    int folders() const { return m_folders; }
    int descriptions() const { return m_descriptions; }

private:
    void line(const QString& text);
    ExpectedBatch& batch();
    void folder(int depth);
    void bookmarks(int depth, int count);

    QFile& m_file;
    int m_wanted;
    int m_added = 0;
    int m_folders = 0;
    int m_descriptions = 0;
    qint64 m_lines = 0;
    bool m_ok = true;
    QString m_guess;
    std::set<QString> m_categories;
    std::vector<ExpectedBatch> m_batches;
};

} // namespace zendrel::bench
