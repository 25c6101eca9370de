/*
 * Answers, for one record's texts, whether each word of a quoted-prefix query begins some word in
 * them, using FTS5's own tokenizer. Registration builds one tokenizer and hands it to SQLite as
 * the function's user data. The first call in a statement parses the query and keeps the result as
 * auxiliary data on the query argument; later calls reuse it and only tokenize the texts. A
 * bitmask with one bit for each query word gathers what was found, so the words may be spread over
 * several texts.
 */
#include "database/FullTextWords.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zendrel {

namespace {

// The tokenizer of the full-text index ("unicode61 remove_diacritics 2"), one instance for the
// connection, made when the function is registered and let go with it.
class IndexTokenizer
{
public:
    explicit IndexTokenizer(sqlite3* db)
    {
        fts5_api* api = nullptr;
        sqlite3_stmt* stmt = nullptr;
        // FTS5 hands out its interface through this SQL call: preparing it fails when the
        // connection has no such engine, and the step below writes the pointer into `api`.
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
        // FTS5 takes a plain function pointer, so the lambda captures nothing and reaches onToken
        // through the context argument.
        const auto callback = [](void* context, int, const char* token, int tokenSize, int, int) {
            return (*static_cast<OnToken*>(context))(token, tokenSize) ? SQLITE_OK : SQLITE_DONE;
        };
        m_module.xTokenize(m_tokenizer, &onToken, flags, text, size, callback);
    }

private:
    fts5_tokenizer m_module{};
    Fts5Tokenizer* m_tokenizer = nullptr;
};

// The words of a query, each as the tokenizer gives it; `exact` false when the query is not one this
// function can answer for the index.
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
        // With `"git"*`, p stands on the first quote and close on the second, three characters
        // between them. A doubled quote inside a word ends the parse, since close[1] is then not
        // '*'.
        const char* close = *p == '"' ? std::strchr(p + 1, '"') : nullptr;
        if (!close || close[1] != '*' || (close[2] != ' ' && close[2] != '\0')) {
            q.exact = false;
            return q;
        }
        std::vector<std::string> tokens;
        auto collect = [&tokens](const char* token, int size) {
            tokens.emplace_back(token, std::size_t(size));
            // A second token already shows that the word is not a single one, so tokenizing stops
            // there.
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
    // Auxiliary data lasts only while the query argument is constant, as a bound value is during a
    // statement's run, so the query need not be parsed again for each record.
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
    // Three words give (1 << 3) - 1 = 7, three set bits. 64 words are set apart because shifting a
    // 64-bit value by 64 is undefined.
    const std::uint64_t all = wanted == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << wanted) - 1;
    std::uint64_t found = 0;
    auto onToken = [&](const char* token, int size) {
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::string& w = query->words[i];
            // The size is compared first so that memcmp stays inside the token. One token can
            // settle several words: "github" meets both "git" and "github".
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

} // namespace

bool registerFullTextWords(sqlite3* db)
{
    auto* tokenizer = new IndexTokenizer(db);
    if (!tokenizer->isValid()) {
        delete tokenizer;
        return false;
    }
    // SQLite owns the tokenizer from here on and calls deleteTokenizer even when the registration
    // fails, so it must not be deleted here.
    return sqlite3_create_function_v2(db, "zwords", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, tokenizer,
                                      &wordsFunction, nullptr, nullptr, &deleteTokenizer) == SQLITE_OK;
}

} // namespace zendrel
