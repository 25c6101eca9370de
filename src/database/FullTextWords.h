#pragma once

struct sqlite3;

namespace zendrel {

// zwords(query, text...): whether every word of `query` begins a word of one of the texts, told
// apart and folded by the very tokenizer the full-text index uses, so that it agrees with the index
// on every record. `query` is a full-text query of quoted prefixes, `"w1"* "w2"*`, as a search makes
// it. NULL when it cannot answer for the index: a query of another form, or a word the tokenizer cuts
// into more or fewer than one word. A list read in its own order asks each record this, which for a
// word that many records hold finds a page sooner than collecting every match from the index.
//
// False when the connection's SQLite has no full-text engine; the function is then missing.
bool registerFullTextWords(sqlite3* db);

} // namespace zendrel
