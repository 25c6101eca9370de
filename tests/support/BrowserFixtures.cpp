/*
 * Writes the bookmark files of two browsers for tests: a Firefox places database, a Chromium JSON
 * file, and a home folder that holds both where those browsers keep them on Linux. The two
 * bookmark files describe nearly the same sites and folders, so readings of them can be compared.
 * The writers give false on failure, and the path functions are shared by the home writer and its
 * callers so that both mean the same files.
 */
#include "support/BrowserFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace zendrel::test {

namespace {

// Missing parent folders are made first; if that fails, the open fails too and gives false. An
// existing file is replaced, and a write that takes fewer bytes than given counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Order by id and order by position differ: in the menu folder, id 18 stands at position 0 and id
// 17 at position 1. Tags are folders under the tags root whose entries point to places: place 1 is
// in both sometag and Reading, place 2 in Reading, and place 9 is tagged without being bookmarked
// in another folder.
bool writePlacesFixture(const QString& path)
{
    // SQLite creates a missing file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // type 1 bookmark, 2 folder, 3 separator; fk the place.
    const char* sql = R"(
        CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR);
        CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER,
                                    position INTEGER, title LONGVARCHAR, guid TEXT);
        CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY, keyword TEXT UNIQUE, place_id INTEGER);
        INSERT INTO moz_places VALUES (1, 'https://news.example/today?a=1&b=2'),
                                      (2, 'https://caf%C3%A9.example/menu'),
                                      (3, 'https://deep.example/'),
                                      (4, 'place:sort=8&maxResults=10'),
                                      (5, 'javascript:alert(1)'),
                                      (6, 'https://menu.example/'),
                                      (7, 'https://phone.example/'),
                                      (8, 'data:text/plain,hi'),
                                      (9, 'https://tagged.example/');
        INSERT INTO moz_bookmarks VALUES
            (1, 2, NULL, 0, 0, '', 'root________'),
            (2, 2, NULL, 1, 0, 'menu', 'menu________'),
            (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),
            (4, 2, NULL, 1, 2, 'tags', 'tags________'),
            (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'),
            (6, 2, NULL, 1, 4, 'mobile', 'mobile______'),
            (10, 1, 1, 3, 1, 'Today''s "News" & <More>', 'b1'),
            (11, 3, NULL, 3, 0, NULL, 's1'),
            (12, 2, NULL, 3, 2, 'Café Ünïcödé', 'f1'),
            (13, 1, 2, 12, 0, 'Café — menu', 'b2'),
            (14, 2, NULL, 12, 1, 'Deeper', 'f2'),
            (15, 1, 3, 14, 0, NULL, 'b3'),
            (16, 1, 4, 3, 3, 'Recent', 'q1'),
            (17, 1, 5, 2, 1, 'Bookmarklet', 'j1'),
            (18, 1, 6, 2, 0, 'Menu site', 'b4'),
            (19, 1, 7, 6, 0, 'Phone', 'b5'),
            (20, 1, 8, 5, 0, 'Data', 'd1'),
            (21, 2, NULL, 4, 0, 'sometag', 't1'),
            (22, 1, 9, 21, 0, NULL, 't2'),
            (23, 1, 1, 21, 1, NULL, 't3'),
            (24, 2, NULL, 4, 1, 'Reading', 't4'),
            (25, 1, 1, 24, 0, NULL, 't5'),
            (26, 1, 2, 24, 1, NULL, 't6');
        INSERT INTO moz_keywords VALUES (1, 'news', 1);
    )";
    // The statements run in turn up to the first that fails. The tables must not exist yet, so a
    // second call on the same path gives false.
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed whether or not the statements succeeded, so the database is not held open when a
    // reader comes to it.
    sqlite3_close(db);
    return ok;
}

// Here the order is that of the arrays, and there are no tags or keywords. The empty name of the
// deepest bookmark matches the NULL title in the places database, and one scheme is written in
// capitals, as DATA.
bool writeChromiumFixture(const QString& path)
{
    // The named delimiter is needed: the text contains a closing parenthesis followed by a quote,
    // after alert(1), which would end a plain raw string early.
    const QByteArray json = R"json({
  "checksum": "0",
  "roots": {
    "bookmark_bar": {"name": "Bookmarks bar", "type": "folder", "children": [
      {"type": "url", "name": "Today's \"News\" & <More>", "url": "https://news.example/today?a=1&b=2"},
      {"type": "folder", "name": "Café Ünïcödé", "children": [
        {"type": "url", "name": "Café — menu", "url": "https://caf%C3%A9.example/menu"},
        {"type": "folder", "name": "Deeper", "children": [
          {"type": "url", "name": "", "url": "https://deep.example/"}]}]},
      {"type": "url", "name": "Bookmarklet", "url": "javascript:alert(1)"}]},
    "other": {"name": "Other bookmarks", "type": "folder", "children": [
      {"type": "url", "name": "Menu site", "url": "https://menu.example/"},
      {"type": "url", "name": "Data", "url": "DATA:text/plain,hi"}]},
    "synced": {"name": "Mobile bookmarks", "type": "folder", "children": [
      {"type": "url", "name": "Phone", "url": "https://phone.example/"},
      {"type": "url", "name": "Query", "url": "place:sort=8"}]}
  },
  "version": 1
})json";
    return writeFile(path, json);
}

// The profile folder must be the one named in the profiles.ini that writeBrowserHome writes, or a
// reader following that file would not find the database.
QString firefoxPlacesIn(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".mozilla/firefox/abcd1234.default-release/places.sqlite"));
}

QString chromeBookmarksIn(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".config/google-chrome/Default/Bookmarks"));
}

// Stops at the first file that cannot be written. Besides the two filled profiles there are two
// without bookmarks: profiles.ini lists none.empty, whose folder is not made, and System Profile
// is a folder that Local State does not list.
bool writeBrowserHome(const QString& home)
{
    const QDir h(home);
    return writeFile(h.filePath(QStringLiteral(".mozilla/firefox/profiles.ini")),
                     "[Install4F96D1932A9F858E]\nDefault=abcd1234.default-release\n\n"
                     "[Profile0]\nName=default-release\nIsRelative=1\nPath=abcd1234.default-release\n\n"
                     "[Profile1]\nName=empty\nIsRelative=1\nPath=none.empty\n\n[General]\nVersion=2\n") &&
           writePlacesFixture(firefoxPlacesIn(home)) &&
           writeFile(h.filePath(QStringLiteral(".config/google-chrome/Local State")),
                     R"({"profile": {"info_cache": {"Default": {"name": "Person 1"}}}})") &&
           writeChromiumFixture(chromeBookmarksIn(home)) &&
           QDir().mkpath(h.filePath(QStringLiteral(".config/google-chrome/System Profile")));
}

// A file that cannot be opened and an empty file both give an empty array, so a caller cannot tell
// them apart from the result.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zendrel::test
