// The filter language: any text is read without a crash; a query that reads is printed and read
// again to the same query; a valid filter selects the same records through its SQL form as through
// the evaluator.
//
// Input: the filter text, then optionally a byte 0x01 followed by the texts of one more record's
// fields separated by 0x02 (location, description, category, rating, keyword, site information).
// The fixed records hold blank fields, empty and missing, so that a rule that reads them differently
// in SQL is met at once.

#include "database/RecordEngine.h"
#include "database/Sqlite.h"
#include "engine/query/FilterParser.h"
#include "engine/query/FilterPrinter.h"
#include "engine/query/QueryFilter.h"
#include "support/QueryFixtures.h"

#include <QList>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

using namespace zendrel;

// An invariant that does not hold stops the run with the input that broke it.
#define check(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace {

constexpr int kFields = 6;
// This order is shared by the fixed records, the fields of the input's extra record and the
// columns of table t after its id. Changing it in one place means changing it in all.
const char* const kColumns[kFields] = {"Location", "Description", "Category",
                                       "Rating",   "Keyword",     "SiteInfo"};

using Record = std::vector<QVariant>;

std::vector<Record> fixedRecords()
{
    const QString nul(QChar(0));
    const QString bom(QChar(0xFEFF));
    return {
        {"http://www.kde.org", "KDE Desktop", "Linux", 8, "http", "Free desktop"},
        {"https://www.qt.io", "Qt framework", "Programming", 10, "https", QVariant()},
        {"mailto:x@example.com", QString::fromUtf8("Écrire à quelqu'un"), "Mail", 0, "mailto:", QVariant()},
        {"ftp://ftp.debian.org", "debian mirror", "linux", -5, "ftp", "Mirror \"main\""},
        {"a" + nul + "b", bom + "Title", QString::fromUtf8("Straße"), 99, bom, "   "},
        // Blank fields, stored empty and missing, as the data files hold them.
        {"", "", "", 0, "", ""},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
}

// Skips the first four characters of the field's name and looks the rest up without regard to
// case, so a name that goes on with "rating" gives 3. The site information field has a longer name
// and is mapped by hand. An unknown field stops the run, as it would leave nothing to compare.
int fieldIndex(const QueryField& f)
{
    const QString column =
        f.name.mid(4) == QLatin1String("Information about site") ? QStringLiteral("SiteInfo") : f.name.mid(4);
    for (int i = 0; i < kFields; ++i) {
        if (column.compare(QLatin1String(kColumns[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The byte 0x01 is never part of a longer UTF-8 sequence, so the cut cannot split a character.
    const qsizetype split = bytes.indexOf('\x01');
    const QString text = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));

    const FilterParseResult parsed = FilterParser::parse(text);
    if (!parsed.ok())
        return 0;
    // Printing need not give back the text that was typed, only a text with the same meaning: the
    // queries must be equal, and printing the second must change nothing more.
    const QString printed = FilterPrinter::print(parsed.query);
    const FilterParseResult again = FilterParser::parse(printed);
    check(again.ok());
    check(again.query == parsed.query);
    check(FilterPrinter::print(again.query) == printed);

    QueryFieldList fields;
    fields.add(test::locationsQueryFields());
    const QueryFilter filter = QueryFilter::fromText(text, fields);
    // A text can follow the grammar and still not be a valid filter for these fields; there is
    // then no selection to compare.
    if (!filter.isValid())
        return 0;

    std::vector<Record> records = fixedRecords();
    if (split >= 0) {
        // Missing fields become null, while an empty piece is an empty text. "a", 0x02, "b" gives
        // a location and a description and leaves the other four null.
        const QList<QByteArray> parts = bytes.mid(split + 1).split('\x02');
        Record extra;
        for (int i = 0; i < kFields; ++i)
            extra.push_back(i < parts.size() ? QVariant(QString::fromUtf8(parts[i])) : QVariant());
        if (extra[3].isValid())
            extra[3] = extra[3].toString().toInt(); // the rating column holds numbers
        records.push_back(extra);
    }

    // One database in memory serves all inputs of the process, so only its rows are replaced each
    // time. The program's SQL functions are registered on it because a filter's SQL may call them.
    static SqliteConnection* db = [] {
        auto* c = new SqliteConnection;
        check(c->open(QStringLiteral("file::memory:")) == SQLITE_OK);
        registerSqlFunctions(c->handle());
        check(c->exec("CREATE TABLE t (id INTEGER, Location TEXT, Description TEXT, Category TEXT, "
                      "Rating INTEGER, Keyword TEXT, SiteInfo TEXT)") == SQLITE_OK);
        return c;
    }();
    check(db->exec("DELETE FROM t") == SQLITE_OK);
    SqliteStatement insert(db->handle(), QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (std::size_t r = 0; r < records.size(); ++r) {
        // The id is the record's position in the list, the same number the evaluator's result
        // holds. Parameters count from 1 and the id takes the first, so field 0 goes to parameter
        // 2.
        insert.bindInt(1, int(r));
        for (int i = 0; i < kFields; ++i)
            insert.bind(i + 2, records[r][std::size_t(i)]);
        check(insert.step() == SQLITE_DONE);
        insert.reset();
    }

    // Filled in rising order; the SELECT sorts by id, so the two lists can be compared as they
    // are.
    QList<int> byEvaluator;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (filter.matches([&](const QueryField& f) { return records[r][std::size_t(fieldIndex(f))]; }))
            byEvaluator << int(r);
    }
    const SqlFilter sql =
        filter.toSql([](const QueryField& f) { return QString::fromLatin1(kColumns[fieldIndex(f)]); });
    SqliteStatement select(db->handle(), QStringLiteral("SELECT id FROM t WHERE ") + sql.where +
                                             QStringLiteral(" ORDER BY id"));
    check(select.isValid());
    for (int i = 0; i < sql.parameters.size(); ++i)
        select.bind(i + 1, sql.parameters[i]);
    QList<int> bySql;
    int rc;
    while ((rc = select.step()) == SQLITE_ROW)
        bySql << int(select.columnInt(0));
    // The loop ends on an error as well as at the end of the rows. Without this check a failed
    // query would look like a shorter selection.
    check(rc == SQLITE_DONE);
    check(bySql == byEvaluator);
    return 0;
}
