/*
 * Fills a data table with one row per window, giving the procedure that starts it, the steps that
 * lead on from there, and the help page expected. The step texts follow the small language that
 * OpenedWindow reads, and they have to match button, tab and menu texts exactly, "&" included. A
 * row without steps stands for the window the procedure itself opens.
 */
#include "support/gui/EveryWindow.h"

#include "store/ProcedureNames.h"

#include <QStringList>
#include <QTest>

namespace zendrel::test {

void addEveryWindow()
{
    // The columns come before any row, and each row streams its values in this same order and with
    // these types.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page");
    // Pages are given relative to the help folder: "index.html" becomes "qrc:/help/index.html". A
    // row that needs an empty page can't go through here, since the prefix would be added to it.
    const auto add = [](const char* name, const char* procedure, const QStringList& steps, const char* page) {
        QTest::newRow(name) << QString::fromLatin1(procedure) << steps
                            << QStringLiteral("qrc:/help/") + QString::fromLatin1(page);
    };
    add("locations browse", Procedure::BrowseZENDRL, {}, "locations.html#BrowseZENDRL");
    add("location form", Procedure::BrowseZENDRL, {"&Insert"}, "location-form.html#UpdateZENDRL");
    add("category picker", Procedure::BrowseZENDRL, {"tab:Category", "Select Category"},
        "categories.html#SelectCategories");
    add("query wizard", Procedure::BrowseZENDRL, {"&Query"}, "query.html#wizard");
    // Each step works in the window the one before it reached, so "Saved Queries" is pressed in
    // the wizard that "&Query" opened.
    add("saved queries", Procedure::BrowseZENDRL, {"&Query", "Saved Queries"}, "query.html#saved");
    add("help viewer", Procedure::BrowseZENDRL, {"key:F1"}, "index.html");
    // Modal to the whole program, as a message is: it has nothing to look up.
    QTest::newRow("about") << QString::fromLatin1(Procedure::BrowseZENDRL) << QStringList{"menu:&Help/&About"}
                           << QString();
    add("categories browse", Procedure::BrowseCategories, {}, "categories.html#BrowseCategories");
    add("category form", Procedure::BrowseCategories, {"&Change"}, "categories.html#UpdateCategories");
    // Choosing the tab opens no window, so "&Insert" is then pressed on the HTML tab of the same
    // category form.
    add("fragment form", Procedure::BrowseCategories, {"&Change", "tab:HTML", "&Insert"},
        "fragments.html#UpdateCatHTML");
    add("a category's locations", Procedure::BrowseCategories, {"Locations for this Category"},
        "categories.html#BrowseURL_K_Category");
    add("location form of a category's locations", Procedure::BrowseCategories,
        {"Locations for this Category", "&Insert"}, "location-form.html#UpdateZENDRL");
    add("import", Procedure::ImportMain, {}, "import.html#ImportMain");
    add("import help", Procedure::ImportMain, {"Help!"}, "import.html#ImportHelp");
    add("web browsers", Procedure::ImportMain, {"Web Browser&s..."}, "browsers.html#Read_Browser_Bookmarks");
    add("export", Procedure::Export, {}, "export-window.html#Export");
    add("export help", Procedure::Export, {"Help!"}, "export-window.html#ExportHelp");
    add("merge", Procedure::ImportZENDRL, {}, "merge.html#ImportZENDRL");
    add("clipboard monitor", Procedure::MonitorClipboard, {}, "clipboard.html#MonitorClipboard");
    add("check links", Procedure::CheckLinks, {}, "links.html#CheckLinks");
    add("find duplicates", Procedure::FindDuplicates, {}, "links.html#FindDuplicates");
}

} // namespace zendrel::test
