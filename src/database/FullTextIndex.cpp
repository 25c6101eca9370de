#include "database/FullTextIndex.h"

#include "database/StructureCheck.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace zendrel {

namespace {

// The tokenizer of the index ("unicode61 remove_diacritics 2"), for zwords(): one instance for the
// connection, made when the function is registered and let go with it.
class IndexTokenizer
{
public:
    explicit IndexTokenizer(sqlite3* db)
    {
        fts5_api* api = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
            return;
        sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        void* context = nullptr;
        if (!api || api->xFindTokenizer(api, "unicode61", &context, &m_module) != SQLITE_OK)
            return;
        const char* arguments[] = {"remove_diacritics", "2"};
        if (m_module.xCreate(context, arguments, 2, &m_tokenizer) != SQLITE_OK)
            m_tokenizer = nullptr;
    }
    ~IndexTokenizer()
    {
        if (m_tokenizer)
            m_module.xDelete(m_tokenizer);
    }
    IndexTokenizer(const IndexTokenizer&) = delete;
    IndexTokenizer& operator=(const IndexTokenizer&) = delete;

    bool isValid() const { return m_tokenizer != nullptr; }

    // Hands each token of `text` to `onToken(token, size)`, which returns false to stop.
    template <class OnToken> void tokenize(int flags, const char* text, int size, OnToken& onToken) const
    {
        const auto callback = [](void* context, int, const char* token, int tokenSize, int, int) {
            return (*static_cast<OnToken*>(context))(token, tokenSize) ? SQLITE_OK : SQLITE_DONE;
        };
        m_module.xTokenize(m_tokenizer, &onToken, flags, text, size, callback);
    }

    // Hands the byte range of each token of `text` to `onSpan(start, end)`.
    template <class OnSpan> void spans(const char* text, int size, OnSpan& onSpan) const
    {
        const auto callback = [](void* context, int, const char*, int, int start, int end) {
            (*static_cast<OnSpan*>(context))(start, end);
            return SQLITE_OK;
        };
        m_module.xTokenize(m_tokenizer, &onSpan, FTS5_TOKENIZE_QUERY, text, size, callback);
    }

private:
    fts5_tokenizer m_module{};
    Fts5Tokenizer* m_tokenizer = nullptr;
};

// The words of a query, each as the tokenizer gives it; `exact` false when the query is not one this
// zwords() can answer for the index.
struct QueryWords
{
    std::vector<std::string> words;
    bool exact = true;
};

QueryWords parseQuery(const IndexTokenizer& tokenizer, const char* query)
{
    QueryWords q;
    const char* p = query;
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char* close = *p == '"' ? std::strchr(p + 1, '"') : nullptr;
        if (!close || close[1] != '*' || (close[2] != ' ' && close[2] != '\0')) {
            q.exact = false;
            return q;
        }
        std::vector<std::string> tokens;
        auto collect = [&tokens](const char* token, int size) {
            tokens.emplace_back(token, std::size_t(size));
            return tokens.size() < 2;
        };
        tokenizer.tokenize(FTS5_TOKENIZE_QUERY | FTS5_TOKENIZE_PREFIX, p + 1, int(close - p - 1), collect);
        if (tokens.size() != 1) {
            q.exact = false;
            return q;
        }
        q.words.push_back(std::move(tokens.front()));
        p = close + 2;
    }
    // An empty query matches nothing in the index.
    q.exact = !q.words.empty() && q.words.size() <= 64;
    return q;
}

void deleteQueryWords(void* words)
{
    delete static_cast<QueryWords*>(words);
}

void wordsFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* tokenizer = static_cast<const IndexTokenizer*>(sqlite3_user_data(context));
    auto* query = static_cast<QueryWords*>(sqlite3_get_auxdata(context, 0));
    if (!query) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        query = new QueryWords(text ? parseQuery(*tokenizer, text) : QueryWords{{}, false});
        sqlite3_set_auxdata(context, 0, query, &deleteQueryWords);
        // SQLite may have let it go at once; ask again rather than hold a freed pointer.
        query = static_cast<QueryWords*>(sqlite3_get_auxdata(context, 0));
        if (!query) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    if (!query->exact) {
        sqlite3_result_null(context);
        return;
    }
    const std::size_t wanted = query->words.size();
    const std::uint64_t all = wanted == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << wanted) - 1;
    std::uint64_t found = 0;
    auto onToken = [&](const char* token, int size) {
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::string& w = query->words[i];
            if (!(found >> i & 1) && std::size_t(size) >= w.size() &&
                std::memcmp(token, w.data(), w.size()) == 0)
                found |= std::uint64_t(1) << i;
        }
        return found != all;
    };
    for (int i = 1; i < argc && found != all; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (text)
            tokenizer->tokenize(FTS5_TOKENIZE_DOCUMENT, text, sqlite3_value_bytes(argv[i]), onToken);
    }
    sqlite3_result_int(context, found == all);
}

void deleteTokenizer(void* tokenizer)
{
    delete static_cast<IndexTokenizer*>(tokenizer);
}

// The tokenizer that cuts what a user typed, on a connection of its own that lives as long as the
// process and is closed at its exit; null when this SQLite has no full-text engine. Used from one
// thread at a time.
class TypedWordsTokenizer
{
public:
    TypedWordsTokenizer()
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
            SQLITE_OK)
            return;
        m_tokenizer = std::make_unique<IndexTokenizer>(m_db);
        if (!m_tokenizer->isValid())
            m_tokenizer.reset();
    }
    ~TypedWordsTokenizer()
    {
        m_tokenizer.reset();
        sqlite3_close(m_db);
    }
    TypedWordsTokenizer(const TypedWordsTokenizer&) = delete;
    TypedWordsTokenizer& operator=(const TypedWordsTokenizer&) = delete;

    const IndexTokenizer* tokenizer() const { return m_tokenizer.get(); }

private:
    sqlite3* m_db = nullptr;
    std::unique_ptr<IndexTokenizer> m_tokenizer;
};

const IndexTokenizer* typedWordsTokenizer()
{
    static const TypedWordsTokenizer typed;
    return typed.tokenizer();
}

// Without the full-text engine: runs of letters, digits and private-use characters, read as whole
// characters, as the index's tokenizer classes them.
QStringList wordsByCategory(const QString& typed)
{
    QStringList words;
    QString word;
    const auto isWordCharacter = [](char32_t c) {
        const QChar::Category category = QChar::category(c);
        return (category >= QChar::Number_DecimalDigit && category <= QChar::Number_Other) ||
               (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other) ||
               category == QChar::Other_PrivateUse;
    };
    for (const char32_t c : typed.toUcs4()) {
        if (isWordCharacter(c)) {
            word += QString::fromUcs4(&c, 1);
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

const QString kFullTextTable = QStringLiteral("data_fts");

EngineStatus errorOf(sqlite3* db)
{
    return EngineStatus::fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

QString qualified(const QString& schema, const QString& name)
{
    return sqlIdentifier(schema) + QLatin1Char('.') + sqlIdentifier(name);
}

int exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

} // namespace

FullTextIndex::FullTextIndex(const FileLayout& layout, const QString& schema)
    : m_layout(layout), m_schema(schema)
{
}

QStringList FullTextIndex::wordsOf(const QString& typed)
{
    const IndexTokenizer* tokenizer = typedWordsTokenizer();
    if (!tokenizer)
        return wordsByCategory(typed);
    // The words are the typed text's own pieces where the tokenizer finds its tokens, so that each one
    // is a single token to the index again, whatever the tokenizer makes of marks and scripts.
    const QByteArray utf8 = typed.toUtf8();
    QStringList words;
    auto onSpan = [&](int start, int end) {
        if (start >= 0 && end > start && end <= utf8.size())
            words << QString::fromUtf8(utf8.mid(start, end - start));
    };
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    tokenizer->spans(utf8.constData(), int(utf8.size()), onSpan);
    return words;
}

QString FullTextIndex::query(const QStringList& words)
{
    // The words hold no quote, being letters, digits and marks only, so each quoted word is one
    // string to FTS5 and never an operator.
    QStringList terms;
    for (const QString& w : words)
        terms << QLatin1Char('"') + w + QStringLiteral("\"*");
    return terms.join(QLatin1Char(' '));
}

bool FullTextIndex::registerWords(sqlite3* db)
{
    auto* tokenizer = new IndexTokenizer(db);
    if (!tokenizer->isValid()) {
        delete tokenizer;
        return false;
    }
    return sqlite3_create_function_v2(db, "zwords", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, tokenizer,
                                      &wordsFunction, nullptr, nullptr, &deleteTokenizer) == SQLITE_OK;
}

QString FullTextIndex::columnList() const
{
    QStringList columns;
    for (int field : m_layout.fullTextFields)
        columns << sqlIdentifier(StructureCheck::columnName(m_layout.fields[std::size_t(field)]));
    return columns.join(QStringLiteral(", "));
}

QStringList FullTextIndex::definitions() const
{
    return definitionsIn(m_schema);
}

QStringList FullTextIndex::definitionsIn(const QString& schema) const
{
    if (!hasFields())
        return {};
    const auto name = [&schema](const QString& object) {
        return schema.isEmpty() ? sqlIdentifier(object) : qualified(schema, object);
    };
    QStringList fromNew, fromOld;
    for (int field : m_layout.fullTextFields) {
        const QString column = sqlIdentifier(StructureCheck::columnName(m_layout.fields[std::size_t(field)]));
        fromNew << QStringLiteral("new.") + column;
        fromOld << QStringLiteral("old.") + column;
    }
    const QString table = sqlIdentifier(kFullTextTable);
    const QString list = columnList();
    const QString add = QStringLiteral("INSERT INTO ") + table + QStringLiteral("(rowid, ") + list +
                        QStringLiteral(") VALUES (new.rowid, ") + fromNew.join(QStringLiteral(", ")) +
                        QStringLiteral("); ");
    const QString drop = QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') + table +
                         QStringLiteral(", rowid, ") + list +
                         QStringLiteral(") VALUES ('delete', old.rowid, ") +
                         fromOld.join(QStringLiteral(", ")) + QStringLiteral("); ");
    // Words and prefixes only, never phrases: no positions (detail=none) and no sizes (columnsize=0),
    // so the index stays small; the one- and two-letter prefix indexes make a short prefix one list.
    return {QStringLiteral("CREATE VIRTUAL TABLE ") + name(kFullTextTable) + QStringLiteral(" USING fts5(") +
                list +
                QStringLiteral(
                    ", content='data', content_rowid='rowid', tokenize='unicode61 remove_diacritics 2', "
                    "detail=none, columnsize=0, prefix='1 2')"),
            QStringLiteral("CREATE TRIGGER ") + name(kFullTextTable + QStringLiteral("_insert")) +
                QStringLiteral(" AFTER INSERT ON \"data\" BEGIN ") + add + QStringLiteral("END"),
            QStringLiteral("CREATE TRIGGER ") + name(kFullTextTable + QStringLiteral("_delete")) +
                QStringLiteral(" AFTER DELETE ON \"data\" BEGIN ") + drop + QStringLiteral("END"),
            QStringLiteral("CREATE TRIGGER ") + name(kFullTextTable + QStringLiteral("_update")) +
                QStringLiteral(" AFTER UPDATE OF ") + list + QStringLiteral(" ON \"data\" BEGIN ") + drop +
                add + QStringLiteral("END")};
}

QString FullTextIndex::catchUpStatement() const
{
    const QString list = columnList();
    return QStringLiteral("INSERT INTO ") + qualified(m_schema, kFullTextTable) + QStringLiteral("(rowid, ") +
           list + QStringLiteral(") SELECT rowid, ") + list + QStringLiteral(" FROM ") +
           qualified(m_schema, QStringLiteral("data")) + QStringLiteral(" WHERE rowid > ?");
}

QString FullTextIndex::matchCondition() const
{
    const QString table = sqlIdentifier(kFullTextTable);
    return QStringLiteral("rowid IN (SELECT rowid FROM ") + sqlIdentifier(m_schema) + QLatin1Char('.') +
           table + QStringLiteral(" WHERE ") + table + QStringLiteral(" MATCH ?)");
}

QString FullTextIndex::matchConditionBetween() const
{
    const QString table = sqlIdentifier(kFullTextTable);
    return QStringLiteral("rowid IN (SELECT rowid FROM ") + sqlIdentifier(m_schema) + QLatin1Char('.') +
           table + QStringLiteral(" WHERE ") + table +
           QStringLiteral(" MATCH ? AND rowid > ? AND rowid <= ?)");
}

QString FullTextIndex::wordsCondition() const
{
    return QStringLiteral("zwords(?, ") + columnList() + QLatin1Char(')');
}

bool FullTextIndex::defer(sqlite3* db, qint64* after) const
{
    SqliteStatement last(db, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ") +
                                 sqlIdentifier(m_schema) + QStringLiteral(".data"));
    if (!last.isValid() || last.step() != SQLITE_ROW)
        return false;
    *after = last.columnInt(0);
    SqliteStatement dropTrigger(db, QStringLiteral("DROP TRIGGER ") +
                                        qualified(m_schema, kFullTextTable + QStringLiteral("_insert")));
    return dropTrigger.isValid() && dropTrigger.step() == SQLITE_DONE;
}

bool FullTextIndex::catchUp(sqlite3* db, qint64 after) const
{
    SqliteStatement index(db, catchUpStatement());
    if (!index.isValid())
        return false;
    index.bindInt(1, after);
    if (index.step() != SQLITE_DONE)
        return false;
    SqliteStatement trigger(db, definitions()[1]);
    return trigger.isValid() && trigger.step() == SQLITE_DONE;
}

EngineStatus FullTextIndex::build(sqlite3* db) const
{
    if (!hasFields())
        return EngineStatus::success();
    // Every trigger on the data table goes: the check allows none but the index's own.
    QStringList statements;
    {
        SqliteStatement stmt(db, QStringLiteral("SELECT name FROM ") +
                                     qualified(m_schema, QStringLiteral("sqlite_master")) +
                                     QStringLiteral(" WHERE type = 'trigger' AND tbl_name = 'data'"));
        if (!stmt.isValid())
            return errorOf(db);
        while (stmt.step() == SQLITE_ROW)
            statements << QStringLiteral("DROP TRIGGER ") + qualified(m_schema, stmt.columnText(0));
    }
    statements << QStringLiteral("DROP TABLE IF EXISTS ") + qualified(m_schema, kFullTextTable);
    statements << definitions();
    statements << QStringLiteral("INSERT INTO ") + qualified(m_schema, kFullTextTable) + QLatin1Char('(') +
                      sqlIdentifier(kFullTextTable) + QStringLiteral(") VALUES ('rebuild')");
    return StructureCheck::runAtomically(db, statements);
}

EngineStatus FullTextIndex::check(sqlite3* db) const
{
    // The stored definitions of the table and of every trigger on the data table.
    std::map<QString, QString> stored;
    {
        SqliteStatement stmt(
            db, QStringLiteral("SELECT name, sql FROM ") +
                    qualified(m_schema, QStringLiteral("sqlite_master")) +
                    QStringLiteral(" WHERE (type = 'trigger' AND tbl_name = 'data') OR name = ?"));
        if (!stmt.isValid())
            return errorOf(db);
        stmt.bind(1, kFullTextTable);
        int rc;
        while ((rc = stmt.step()) == SQLITE_ROW)
            stored[stmt.columnText(0)] = stmt.columnText(1);
        if (rc != SQLITE_DONE)
            return errorOf(db);
    }
    std::map<QString, QString> expected;
    for (const QString& sql : definitionsIn(QString())) {
        // The name is the first quoted identifier of each statement.
        const qsizetype from = sql.indexOf(QLatin1Char('"'));
        expected[sql.mid(from + 1, sql.indexOf(QLatin1Char('"'), from + 1) - from - 1)] = sql;
    }
    // The table and its triggers, and no other trigger: one missing would let the index fall behind
    // the data unseen.
    if (stored != expected)
        return EngineStatus::failure(EngineResult::KeysDamaged, SQLITE_CORRUPT_INDEX,
                                     QStringLiteral("The full-text index does not match the layout"));
    return EngineStatus::success();
}

QString FullTextIndex::problem(sqlite3* db) const
{
    if (exec(db, QStringLiteral("SAVEPOINT zendrel_fulltext")) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    // A rank of 1 makes FTS5 compare the index with the data table, not only with itself.
    QString problem;
    if (exec(db, QStringLiteral("INSERT INTO ") + qualified(m_schema, kFullTextTable) + QLatin1Char('(') +
                     sqlIdentifier(kFullTextTable) +
                     QStringLiteral(", rank) VALUES ('integrity-check', 1)")) != SQLITE_OK)
        problem = QStringLiteral("full-text index: ") + QString::fromUtf8(sqlite3_errmsg(db));
    if (exec(db, QStringLiteral("ROLLBACK TO zendrel_fulltext")) == SQLITE_OK)
        exec(db, QStringLiteral("RELEASE zendrel_fulltext"));
    return problem;
}

} // namespace zendrel
