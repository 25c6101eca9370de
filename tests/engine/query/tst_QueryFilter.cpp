/*
 * Checks that a filter text means the same wherever it is used: parsed and printed again,
 * evaluated on records in memory, and run as SQL in SQLite. One shared table of cases drives three
 * tests, so the evaluator and the SQL are held to the same list of record ids. These tests read a
 * database that is filled once before them, while the tests for unusual characters and for blank
 * fields build their own. Further tests cover the error and position reported for invalid filters,
 * the nesting limit, and values reaching SQL as bound parameters rather than as part of its text.
 */
#include "database/RecordEngine.h"
#include "database/Sqlite.h"
#include "engine/query/FilterParser.h"
#include "engine/query/FilterPrinter.h"
#include "engine/query/QueryFilter.h"
#include "platform/TextField.h"
#include "support/QueryFixtures.h"

#include <QtTest>

#include <array>
#include <sqlite3.h>

using namespace zendrel;

// Lets a FilterError travel through the test table's columns as a QVariant. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(zendrel::FilterError)

namespace {

// One record, held once for both sides: the evaluator reads its members and the INSERT writes them
// to the table. The rating and siteInfo are QVariants so that they can be missing altogether, not
// just zero or empty.
struct Row
{
    int id;
    QString location, description, category;
    QVariant rating;
    QString keyword;
    QVariant siteInfo;
};

// Letter case beyond ASCII ("ß" and its capital), a single quote, blank and missing values
// and a negative number, so that the evaluator and the SQL meet every rule.
const std::array<Row, 5> kRows{{
    {1, "http://www.kde.org", "KDE Desktop", "Linux", 8, "http", QStringLiteral("Free desktop")},
    {2, "https://www.qt.io", "Qt framework", "Programming", 10, "https", QString()},
    {3, "mailto:someone@example.com", QString::fromUtf8("Écrire à quelqu'un"), "Mail", 0,
     "mailto:", QVariant()},
    {4, "ftp://ftp.debian.org", "debian mirror", "linux", 5, "ftp", QStringLiteral("Mirror \"main\"")},
    {5, "C:\\Tools\\run.exe --x", QString::fromUtf8("Straße guide"), "Travel", -7,
     "c:", QStringLiteral("   ")},
}};

QueryFieldList locationFields()
{
    QueryFieldList list;
    list.add(test::locationsQueryFields());
    return list;
}

// Hands the evaluator a record's value for a field. The names are compared with letter case, so
// this relies on the field arriving as the field list spells it, even when the filter says
// "url:category". A name without a branch ends up at siteInfo, so a further field needs a branch
// of its own.
QVariant valueOf(const Row& r, const QueryField& f)
{
    if (f.name == QLatin1String("URL:Location"))
        return r.location;
    if (f.name == QLatin1String("URL:Description"))
        return r.description;
    if (f.name == QLatin1String("URL:Category"))
        return r.category;
    if (f.name == QLatin1String("URL:Rating"))
        return r.rating;
    if (f.name == QLatin1String("URL:Keyword"))
        return r.keyword;
    return r.siteInfo;
}

// Cuts off the first four characters, so it fits only names with the "URL:" prefix. What remains
// must be a column of the tables created in these tests.
QString columnOf(const QueryField& f)
{
    return sqlIdentifier(f.name.mid(4)); // "URL:Location" -> "Location"
}

using Ids = QList<int>;

} // namespace

class tst_QueryFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The three tests share one table, so a case added to addCases() is checked as text, by the
    // evaluator and in SQL.
    void textRoundTrips_data() { addCases(); }
    void textRoundTrips();
    void evaluatorSelects_data() { addCases(); }
    void evaluatorSelects();
    void sqlSelectsTheSame_data() { addCases(); }
    void sqlSelectsTheSame();

    void invalidFilters_data();
    void invalidFilters();
    void nestingUpToTheLimit();
    void unusualCharactersSelectTheSame_data();
    void unusualCharactersSelectTheSame();
    void blankFieldsSelectTheSame_data();
    void blankFieldsSelectTheSame();
    void valuesNeverEnterSqlText();

private:
    // Not a slot, so Qt Test does not take it for a test of its own.
    static void addCases();
    // Opened and filled by initTestCase(), which Qt Test runs once before the other slots. The
    // tests only select from it, so they do not depend on each other's order.
    SqliteConnection m_db;
};

void tst_QueryFilter::initTestCase()
{
    // An in-memory database belongs to its connection, so the tables named t in other tests are
    // separate from this one.
    QCOMPARE(m_db.open(QStringLiteral("file::memory:")), SQLITE_OK);
    // SQLite keeps added functions per connection. Every connection here makes this call before it
    // prepares the SQL of a filter.
    registerSqlFunctions(m_db.handle());
    QCOMPARE(
        m_db.exec(
            "CREATE TABLE t (id INTEGER, Location TEXT, Description TEXT, Category TEXT, Rating INTEGER, "
            "Keyword TEXT, SiteInfo TEXT)"),
        SQLITE_OK);
    // The parameters follow the column order of CREATE TABLE and are numbered from 1.
    SqliteStatement insert(m_db.handle(), QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Row& r : kRows) {
        insert.bindInt(1, r.id);
        insert.bindText(2, r.location);
        insert.bindText(3, r.description);
        insert.bindText(4, r.category);
        insert.bind(5, r.rating);
        insert.bindText(6, r.keyword);
        if (!r.siteInfo.isNull())
            insert.bindText(7, r.siteInfo.toString());
        QCOMPARE(insert.step(), SQLITE_DONE);
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        insert.reset();
    }
}

// Each case: a filter, the same filter as the printer writes it (empty: unchanged) and the records it
// selects.
void tst_QueryFilter::addCases()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<Ids>("selected");
    auto add = [](const char* name, const QString& filter, const QString& printed, const Ids& ids) {
        QTest::newRow(name) << filter << printed << ids;
    };
    const Ids all{1, 2, 3, 4, 5};
    add("empty", "", "", all);
    // A filter of blanks is valid, sets no condition and prints as an empty text.
    add("blank", "   ", "", all);
    // Text fields ignore letter case unless told otherwise; trailing blanks of a value do not count.
    add("equal", "URL:Category = \"linux\"", "", {1, 4});
    add("equal, case sensitive", "URL:Category = \"linux\" [case sensitive]", "", {4});
    add("equal, trailing blanks", "URL:Category = \"Linux   \"", "", {1, 4});
    add("not equal", "URL:Category <> \"LINUX\"", "", {2, 3, 5});
    // Record 3 is included because "É" keeps its accent and sorts after the plain letters, so it
    // is greater than "m".
    add("greater", "URL:Description > \"m\"", "", {2, 3, 5});
    add("less", "URL:Description < \"m\"", "", {1, 4});
    // Record 2 is in by equality once letter case is ignored; records 3 and 5 are greater.
    add("greater or equal", "URL:Description >= \"QT FRAMEWORK\"", "", {2, 3, 5});
    add("less or equal", "URL:Description <= \"kde desktop\"", "", {1, 4});
    add("begins with", "URL:Location begins with \"HTTP\"", "", {1, 2});
    add("begins with, case sensitive", "URL:Location begins with \"HTTP\" [case sensitive]", "", {});
    add("does not begin with", "URL:Location not begins with \"http\"", "", {3, 4, 5});
    add("contains, capital sharp s", QString::fromUtf8("URL:Description contains \"STRAẞE\""), "", {5});
    // Letter case is ignored but the accent is not: "À" finds the "à" of record 3, while the plain
    // "a" in "framework", "debian" and "Straße" does not match.
    add("contains an accent", QString::fromUtf8("URL:Description contains \"À\""), "", {3});
    add("contains a single quote", "URL:Description contains \"quelqu'un\"", "", {3});
    // Inside a quoted text a doubled quote stands for one quote. The value here is the word main
    // with a quote on either side, as in record 4.
    add("contains a double quote", "URL:SiteInfo contains \"\"\"main\"\"\"", "", {4});
    // An empty text is contained in every value, including the missing one of record 3.
    add("contains nothing", "URL:SiteInfo contains \"\"", "", all);
    add("does not contain", "URL:Location not contains \"www\"", "", {3, 4, 5});
    // A text counts as checked when it holds more than blanks, so the three blanks of record 5
    // leave it unchecked.
    add("text is checked", "URL:SiteInfo is checked", "", {1, 4});
    add("text is not checked", "URL:SiteInfo is not checked", "", {2, 3, 5});
    // The number field compares as a number.
    add("number equal", "URL:Rating = 10", "", {2});
    // Compares equal to the stored 5, yet the printer keeps the constant as written, "5.0".
    add("number equal, decimals", "URL:Rating = 5.0", "", {4});
    add("number not equal", "URL:Rating <> 8", "", {2, 3, 4, 5});
    add("number greater", "URL:Rating > 5", "", {1, 2});
    // The constant is not rounded: 5 is greater than 4.5, so record 4 joins the two found by ">
    // 5".
    add("number greater than a fraction", "URL:Rating > 4.5", "", {1, 2, 4});
    add("number less", "URL:Rating < 5", "", {3, 5});
    add("number greater or equal", "URL:Rating >= 5", "", {1, 2, 4});
    add("number less or equal", "URL:Rating <= 0", "", {3, 5});
    // Quotes around a number are accepted on a number field, but the printer leaves them out.
    add("quoted number", "URL:Rating = \"10\"", "URL:Rating = 10", {2});
    // Record 5 is added because its -7 counts as 7.
    add("absolute values", "URL:Rating > 5 [absolute values]", "", {1, 2, 5});
    // The option applies to the constant too. If only the field lost its sign, 7 would be compared
    // with -7 and nothing would be found.
    add("absolute negative value", "URL:Rating = -7 [absolute values]", "", {5});
    // A number is checked when it is not zero, so the negative one of record 5 counts.
    add("number is checked", "URL:Rating is checked", "", {1, 2, 4, 5});
    add("number is not checked", "URL:Rating is not checked", "", {3});
    // Another field as the value.
    add("field begins with another", "URL:Location begins with URL:Keyword", "", all);
    // Record 5 drops out, since its location starts with "C:" and its keyword is "c:".
    add("field begins with another, case sensitive", "URL:Location begins with URL:Keyword [case sensitive]",
        "", {1, 2, 3, 4});
    // AND binds more closely than OR; words in any letter case.
    add("and", "URL:Category = \"linux\" AND URL:Rating > 6", "", {1});
    add("or", "URL:Category = \"linux\" OR URL:Rating = 10", "", {1, 2, 4});
    // Record 1 shows the binding: its rating of 8 fails "< 6", but the AND covers only the mail
    // condition, so "linux" alone lets it in. With the parentheses of the next case it is left
    // out.
    add("and before or", "URL:Category = \"linux\" or URL:Category = \"mail\" and URL:Rating < 6",
        "URL:Category = \"linux\" OR URL:Category = \"mail\" AND URL:Rating < 6", {1, 3, 4});
    add("parentheses", "(URL:Category = \"linux\" OR URL:Category = \"mail\") AND URL:Rating < 6", "",
        {3, 4});
    // The printer writes only the parentheses that the meaning needs. The round trip also compares
    // the queries, so the nested AND has to equal the flat one that is read back.
    add("needless parentheses", "((URL:Rating > 5)) and (URL:Rating < 10 and URL:Keyword = \"http\")",
        "URL:Rating > 5 AND URL:Rating < 10 AND URL:Keyword = \"http\"", {1});
    // The printer settles the letter case of AND and of the option, but leaves field names and
    // values as they were typed.
    add("words and names in any case", "url:category = \"LINUX\" AnD url:rating >= 8 [ABSOLUTE VALUES]",
        "url:category = \"LINUX\" AND url:rating >= 8 [absolute values]", {1});
    // Even record 1 is selected, because "http" differs from "Http" once letter case counts.
    add("not equal, case sensitive", "URL:Keyword <> \"Http\" [case sensitive]", "", all);
}

// Prints the parsed query and parses the result again. Comparing the two queries catches a print
// that looks right but reads back with another meaning.
void tst_QueryFilter::textRoundTrips()
{
    QFETCH(QString, filter);
    QFETCH(QString, printed);
    const FilterParseResult parsed = FilterParser::parse(filter);
    QVERIFY(parsed.ok());
    // An empty "printed" column means "unchanged" only for a filter with content. For the filter
    // of three blanks it is the expected text itself.
    const QString expected = printed.isEmpty() && !filter.trimmed().isEmpty() ? filter : printed;
    const QString text = FilterPrinter::print(parsed.query);
    QCOMPARE(text, expected);
    const FilterParseResult again = FilterParser::parse(text);
    QVERIFY(again.ok());
    QVERIFY(again.query == parsed.query);
}

void tst_QueryFilter::evaluatorSelects()
{
    QFETCH(QString, filter);
    QFETCH(Ids, selected);
    const QueryFilter f = QueryFilter::fromText(filter, locationFields());
    QVERIFY(f.isValid());
    Ids ids;
    // The ids are collected in the order of kRows, which is ascending, so the lists can be
    // compared directly.
    for (const Row& r : kRows) {
        if (f.matches([&r](const QueryField& field) { return valueOf(r, field); }))
            ids << r.id;
    }
    QCOMPARE(ids, selected);
}

void tst_QueryFilter::sqlSelectsTheSame()
{
    QFETCH(QString, filter);
    QFETCH(Ids, selected);
    const SqlFilter sql = QueryFilter::fromText(filter, locationFields()).toSql(columnOf);
    // The clause is pasted straight after WHERE, so even the empty filter has to give a condition.
    // Sorting by id gives the order in which the expected ids are written.
    SqliteStatement select(m_db.handle(), QStringLiteral("SELECT id FROM t WHERE ") + sql.where +
                                              QStringLiteral(" ORDER BY id"));
    // Fails at once with the SQL and SQLite's own message if the clause does not compile, rather
    // than with a puzzling list of ids.
    QVERIFY2(select.isValid(), qPrintable(sql.where + QStringLiteral(": ") + m_db.lastErrorText()));
    // The parameters come in the order of their placeholders. The list counts from 0 and SQLite
    // from 1.
    for (int i = 0; i < sql.parameters.size(); ++i)
        select.bind(i + 1, sql.parameters[i]);
    Ids ids;
    while (select.step() == SQLITE_ROW)
        ids << int(select.columnInt(0));
    QCOMPARE(ids, selected);
}

// Positions are counted in characters from 0. Errors that show only when the parsed filter is held
// against the fields, such as an unknown field or an unsuitable operator, have no place in the
// text and report -1.
void tst_QueryFilter::invalidFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<FilterError>("error");
    QTest::addColumn<int>("position");
    auto add = [](const char* name, const char* filter, FilterError e, int position) {
        QTest::newRow(name) << QString::fromUtf8(filter) << e << position;
    };
    // Where the text ends too soon, the position is its length: "URL:Category =" has 14
    // characters.
    add("no value", "URL:Category =", FilterError::UnexpectedEnd, 14);
    add("no comparison", "URL:Category \"linux\"", FilterError::UnexpectedText, 13);
    add("unknown sign", "URL:Category ! \"linux\"", FilterError::UnexpectedText, 13);
    // Points at the opening quote, not at the end where the closing one is missed.
    add("unterminated text", "URL:Category = \"linux", FilterError::UnterminatedText, 15);
    add("open parenthesis", "(URL:Category = \"a\"", FilterError::UnexpectedEnd, 19);
    add("stray parenthesis", "URL:Category = \"a\")", FilterError::UnexpectedText, 18);
    add("dangling AND", "URL:Category = \"a\" AND", FilterError::UnexpectedEnd, 22);
    add("starts with AND", "AND URL:Category = \"a\"", FilterError::UnexpectedText, 0);
    add("two conditions without a word", "URL:Category = \"a\" URL:Rating = 1", FilterError::UnexpectedText,
        19);
    add("is without checked", "URL:Category is \"x\"", FilterError::UnexpectedText, 16);
    // Points just behind the digit: the 5 stands at 15 and the "a" that may not follow it at 16.
    add("number glued to a word", "URL:Category = 5abc", FilterError::UnexpectedText, 16);
    // Points at the word inside the bracket, not at the bracket itself, which stands at 19.
    add("unknown option", "URL:Category = \"a\" [loud]", FilterError::UnknownOption, 20);
    add("unknown field", "URL:Nothing = \"a\"", FilterError::UnknownField, -1);
    add("unknown other field", "URL:Category = URL:Nothing", FilterError::UnknownField, -1);
    add("contains on a number", "URL:Rating contains \"1\"", FilterError::OperatorNotForField, -1);
    // It is the content that is refused, not the quotes: "10" in quotes passes on the same field.
    add("number field, text value", "URL:Rating = \"ten\"", FilterError::NotANumber, -1);
    add("number field, text field", "URL:Rating = URL:Category", FilterError::FieldKindMismatch, -1);
    add("case option on a number", "URL:Rating = 5 [case sensitive]", FilterError::OptionNotForField, -1);
    add("absolute option on text", "URL:Category = \"a\" [absolute values]", FilterError::OptionNotForField,
        -1);
    // Nesting is refused beyond the limit, at the first parenthesis too many, before any recursion
    // deep enough to exhaust the stack.
    const int deep = 5000;
    // The permitted parentheses take the positions 0 to kMaxNesting - 1, so the first one too many
    // stands at kMaxNesting, however many follow.
    QTest::newRow("parentheses nested 5000 deep")
        << QString(deep, QLatin1Char('(')) + QStringLiteral("URL:Rating = 1") +
               QString(deep, QLatin1Char(')'))
        << FilterError::TooDeep << FilterParser::kMaxNesting;
    const int over = FilterParser::kMaxNesting + 1;
    // The smallest nesting that is refused. Together with nestingUpToTheLimit() it pins the limit
    // from both sides.
    QTest::newRow("one level too deep")
        << QString(over, QLatin1Char('(')) + QStringLiteral("URL:Rating = 1") +
               QString(over, QLatin1Char(')'))
        << FilterError::TooDeep << FilterParser::kMaxNesting;
}

// Builds "(URL:Rating = 0 OR (URL:Rating = 1 OR ... URL:Rating = 10))" with exactly as many open
// parentheses as are allowed, which must still parse and evaluate.
void tst_QueryFilter::nestingUpToTheLimit()
{
    const int n = FilterParser::kMaxNesting;
    QString filter;
    for (int i = 0; i < n; ++i)
        filter += QStringLiteral("(URL:Rating = %1 OR ").arg(i);
    filter += QStringLiteral("URL:Rating = 10") + QString(n, QLatin1Char(')'));
    const QueryFilter f = QueryFilter::fromText(filter, locationFields());
    QVERIFY(f.isValid());
    QVERIFY(f.matches([](const QueryField&) { return QVariant(10); }));
    // The constants run from 0 to n - 1, plus 10, so -1 equals none of them and every level has to
    // fail.
    QVERIFY(!f.matches([](const QueryField&) { return QVariant(-1); }));
}

// A NUL inside a value and a leading U+FEFF are ordinary characters to both forms.
void tst_QueryFilter::unusualCharactersSelectTheSame_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Ids>("selected");
    // Built from a QChar because a NUL in a plain string literal would end the text there.
    const QString nul(QChar(0));
    const QString bom(QChar(0xFEFF));
    auto add = [](const char* name, const QString& filter, const Ids& ids) {
        QTest::newRow(name) << filter << ids;
    };
    add("begins with a NUL-holding constant", "URL:Description begins with \"a" + nul + "b\"", {1});
    add("begins with a NUL-holding constant, case sensitive",
        "URL:Description begins with \"a" + nul + "b\" [case sensitive]", {1});
    // Record 1 holds "a", NUL, "bc". If either side stopped at the NUL, only "a" would be compared
    // and record 1 would wrongly be left out.
    add("does not begin with a NUL-holding constant", "URL:Description not begins with \"a" + nul + "x\"",
        {1, 2, 3});
    add("contains a NUL", "URL:Description contains \"" + nul + "\"", {1});
    add("contains text after a NUL", "URL:Description contains \"" + nul + "bc\"", {1});
    add("equal with a NUL", "URL:Description = \"A" + nul + "BC\"", {1});
    add("begins with U+FEFF", "URL:Description begins with \"" + bom + "\"", {2});
    add("begins with U+FEFF, case sensitive", "URL:Description begins with \"" + bom + "T\" [case sensitive]",
        {2});
    add("equal with a leading U+FEFF", "URL:Description = \"" + bom + "title\"", {2});
    // Record 2 has U+FEFF before the same title. It must not match, which shows that the character
    // is not skipped.
    add("begins with the text after U+FEFF", "URL:Description begins with \"title\"", {3});
}

void tst_QueryFilter::unusualCharactersSelectTheSame()
{
    QFETCH(QString, filter);
    QFETCH(Ids, selected);
    // The record at index i gets the id i + 1, and the loops below convert between the two.
    const std::array<QString, 3> descriptions{QStringLiteral("a") + QChar(0) + QStringLiteral("bc"),
                                              QChar(0xFEFF) + QStringLiteral("Title"),
                                              QStringLiteral("Title")};
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file::memory:")), SQLITE_OK);
    registerSqlFunctions(db.handle());
    QCOMPARE(db.exec("CREATE TABLE t (id INTEGER, Description TEXT)"), SQLITE_OK);
    SqliteStatement insert(db.handle(), QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    for (int i = 0; i < int(descriptions.size()); ++i) {
        insert.bindInt(1, i + 1);
        insert.bindText(2, descriptions[i]);
        QCOMPARE(insert.step(), SQLITE_DONE);
        insert.reset();
    }
    const QueryFilter f = QueryFilter::fromText(filter, locationFields());
    QVERIFY(f.isValid());

    Ids byEvaluator;
    for (int i = 0; i < int(descriptions.size()); ++i) {
        // The field is ignored because the filters of this test ask for the description alone.
        if (f.matches([&](const QueryField&) { return QVariant(descriptions[i]); }))
            byEvaluator << i + 1;
    }
    QCOMPARE(byEvaluator, selected);

    // The SQL comes from the same filter object that the evaluator has just used, so a difference
    // cannot come from parsing.
    const SqlFilter sql = f.toSql(columnOf);
    SqliteStatement select(db.handle(), QStringLiteral("SELECT id, Description FROM t WHERE ") + sql.where +
                                            QStringLiteral(" ORDER BY id"));
    QVERIFY2(select.isValid(), qPrintable(sql.where));
    for (int i = 0; i < sql.parameters.size(); ++i)
        select.bind(i + 1, sql.parameters[i]);
    Ids bySql;
    while (select.step() == SQLITE_ROW) {
        bySql << int(select.columnInt(0));
        // What the data file gives back is what was stored, signature-like character included.
        QCOMPARE(select.columnText(1), descriptions[bySql.back() - 1]);
    }
    QCOMPARE(bySql, selected);
}

// Blank fields, stored empty or missing: the SQL form reads them as the evaluator does.
void tst_QueryFilter::blankFieldsSelectTheSame_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Ids>("selected");
    auto add = [](const char* name, const QString& filter, const Ids& ids) {
        QTest::newRow(name) << filter << ids;
    };
    // In SQL a comparison with NULL gives NULL, and WHERE drops such a row. Record 2 is therefore
    // selected only if a missing text is read as an empty one.
    add("does not begin with", "URL:Keyword not begins with \"http\"", {1, 2});
    // Record 3 is selected as well, because its "http" does not begin with "HTTP" when letter case
    // counts.
    add("does not begin with, case sensitive", "URL:Keyword not begins with \"HTTP\" [case sensitive]",
        {1, 2, 3});
    add("begins with", "URL:Keyword begins with \"h\"", {3});
    add("begins with nothing", "URL:Keyword begins with \"\"", {1, 2, 3});
    // Every text begins with the empty one, so the negated form selects nothing, not even the
    // missing text.
    add("does not begin with nothing", "URL:Keyword not begins with \"\"", {});
    // In records 1 and 2 both fields are blank, and blank begins with blank. Only "http" does not
    // begin with "site".
    add("does not begin with another field", "URL:Keyword not begins with URL:SiteInfo", {3});
    add("begins with another field", "URL:SiteInfo begins with URL:Keyword", {1, 2});
    add("contains another field", "URL:SiteInfo contains URL:Keyword", {1, 2});
    add("contains nothing", "URL:Keyword contains \"\"", {1, 2, 3});
    add("does not contain", "URL:Keyword not contains \"t\"", {1, 2});
    add("equal to nothing", "URL:Keyword = \"\"", {1, 2});
    add("not equal to nothing", "URL:Keyword <> \"\"", {3});
    // Blank sorts before any letter, whether stored empty or missing.
    add("less than a letter", "URL:Keyword < \"a\"", {1, 2});
    add("not checked", "URL:Keyword is not checked", {1, 2});
    // A missing number counts as 0, so record 2 is found along with record 1.
    add("number zero", "URL:Rating = 0", {1, 2});
    add("number checked", "URL:Rating is checked", {3});
}

void tst_QueryFilter::blankFieldsSelectTheSame()
{
    QFETCH(QString, filter);
    QFETCH(Ids, selected);
    // Empty texts; missing values; and one record with every field filled.
    const std::array<Row, 3> rows{{{1, "", "", "", 0, "", QString()},
                                   {2, QString(), QString(), QString(), QVariant(), QString(), QVariant()},
                                   {3, "http://x", "X", "C", 3, "http", QStringLiteral("site")}}};
    SqliteConnection db;
    QCOMPARE(db.open(QStringLiteral("file::memory:")), SQLITE_OK);
    registerSqlFunctions(db.handle());
    QCOMPARE(db.exec("CREATE TABLE t (id INTEGER, Location TEXT, Description TEXT, Category TEXT, "
                     "Rating INTEGER, Keyword TEXT, SiteInfo TEXT)"),
             SQLITE_OK);
    SqliteStatement insert(db.handle(), QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Row& r : rows) {
        insert.bindInt(1, r.id);
        int column = 2;
        // The values follow the column order after id. In Qt 6 a QVariant that holds a null
        // QString is not null itself, so such a text is replaced by an empty QVariant; this keeps
        // the missing texts of record 2 apart from the empty ones of record 1.
        for (const QVariant& v : {QVariant(r.location), QVariant(r.description), QVariant(r.category),
                                  r.rating, QVariant(r.keyword), r.siteInfo})
            insert.bind(column++, v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant() : v);
        QCOMPARE(insert.step(), SQLITE_DONE);
        insert.reset();
    }
    const QueryFilter f = QueryFilter::fromText(filter, locationFields());
    QVERIFY(f.isValid());
    Ids byEvaluator;
    // The evaluator gets the rows as they are, null texts included, and has to reach the same
    // result without the conversion made for the INSERT.
    for (const Row& r : rows) {
        if (f.matches([&r](const QueryField& field) { return valueOf(r, field); }))
            byEvaluator << r.id;
    }
    QCOMPARE(byEvaluator, selected);

    const SqlFilter sql = f.toSql(columnOf);
    SqliteStatement select(db.handle(), QStringLiteral("SELECT id FROM t WHERE ") + sql.where +
                                            QStringLiteral(" ORDER BY id"));
    QVERIFY2(select.isValid(), qPrintable(sql.where));
    for (int i = 0; i < sql.parameters.size(); ++i)
        select.bind(i + 1, sql.parameters[i]);
    Ids bySql;
    while (select.step() == SQLITE_ROW)
        bySql << int(select.columnInt(0));
    QCOMPARE(bySql, selected);
}

void tst_QueryFilter::invalidFilters()
{
    QFETCH(QString, filter);
    QFETCH(FilterError, error);
    QFETCH(int, position);
    const QueryFilter f = QueryFilter::fromText(filter, locationFields());
    QCOMPARE(f.error(), error);
    QCOMPARE(f.errorPosition(), position);
    // An invalid filter lets nothing through, in either form.
    QVERIFY(!f.matches([](const QueryField&) { return QVariant(); }));
    // "WHERE 0" is valid SQL that is false for every row, so a caller can still run the statement
    // and gets no records.
    QCOMPARE(f.toSql(columnOf).where, QStringLiteral("0"));
}

// Takes texts that would change the statement if they were pasted into it and checks that they
// appear only among the parameters.
void tst_QueryFilter::valuesNeverEnterSqlText()
{
    const QStringList values{QStringLiteral("' OR '1'='1"), QStringLiteral("x'); DROP TABLE t; --"),
                             QStringLiteral("\" OR 1=1 --")};
    for (const QString& value : values) {
        // The condition is built directly instead of being parsed, so the value needs no quoting
        // on its way in.
        QueryCondition c;
        c.field = QStringLiteral("URL:Description");
        c.op = QueryOperator::Contains;
        c.operand = {OperandKind::Constant, value};
        const QueryFilter f = QueryFilter::fromQuery(QueryNode::makeCondition(c), locationFields());
        QVERIFY(f.isValid());
        const SqlFilter sql = f.toSql(columnOf);
        QVERIFY(!sql.where.contains(value));
        // Exactly one parameter is expected, and it is folded because the condition ignores letter
        // case.
        QCOMPARE(sql.parameters, (QVariantList{keyFold(value)}));
        // The third value starts with a double quote, so the printer has to double it for the text
        // to parse back to the same query.
        QVERIFY(FilterParser::parse(FilterPrinter::print(f.query())).query == f.query());

        SqliteStatement select(m_db.handle(), QStringLiteral("SELECT count(*) FROM t WHERE ") + sql.where);
        select.bind(1, sql.parameters[0]);
        QCOMPARE(select.step(), SQLITE_ROW);
        // None of the records contains these texts. A count above 0 would mean that part of a
        // value had acted as a condition.
        QCOMPARE(select.columnInt(0), 0);
    }
    // All records must still be there after the value that spells out a DROP TABLE.
    SqliteStatement count(m_db.handle(), QStringLiteral("SELECT count(*) FROM t"));
    QCOMPARE(count.step(), SQLITE_ROW);
    QCOMPARE(count.columnInt(0), qint64(kRows.size()));
}

// Runs the tests without a GUI application. The include after it brings in the code that moc
// generates for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_QueryFilter)
#include "tst_QueryFilter.moc"
