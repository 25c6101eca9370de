#include "support/gui/EveryWindow.h"

#include "store/ProcedureNames.h"

#include <QStringList>
#include <QTest>

namespace zendrel::test {

void addEveryWindow()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page");
    const auto add = [](const char* name, const char* procedure, const QStringList& steps, const char* page) {
        QTest::newRow(name) << QString::fromLatin1(procedure) << steps
                            << QStringLiteral("qrc:/help/") + QString::fromLatin1(page);
    };
    add("locations browse", Procedure::BrowseZENDRL, {}, "locations.html#BrowseZENDRL");
    add("location form", Procedure::BrowseZENDRL, {"&Insert"}, "location-form.html#UpdateZENDRL");
    add("category picker", Procedure::BrowseZENDRL, {"tab:Category", "Select Category"},
        "categories.html#SelectCategories");
    add("query wizard", Procedure::BrowseZENDRL, {"&Query"}, "query.html#wizard");
    add("saved queries", Procedure::BrowseZENDRL, {"&Query", "Saved Queries"}, "query.html#saved");
    add("help viewer", Procedure::BrowseZENDRL, {"key:F1"}, "index.html");
    // Modal to the whole program, as a message is: it has nothing to look up.
    QTest::newRow("about") << QString::fromLatin1(Procedure::BrowseZENDRL) << QStringList{"menu:&Help/&About"}
                           << QString();
    add("categories browse", Procedure::BrowseCategories, {}, "categories.html#BrowseCategories");
    add("category form", Procedure::BrowseCategories, {"&Change"}, "categories.html#UpdateCategories");
    add("fragment form", Procedure::BrowseCategories, {"&Change", "tab:HTML", "&Insert"},
        "fragments.html#UpdateCatHTML");
    add("a category's locations", Procedure::BrowseCategories, {"Locations for this Category"},
        "categories.html#BrowseURL_K_Category");
    add("location form of a category's locations", Procedure::BrowseCategories,
        {"Locations for this Category", "&Insert"}, "location-form.html#UpdateZENDRL");
    add("import", Procedure::ImportMain, {}, "import.html#ImportMain");
    add("import help", Procedure::ImportMain, {"Help!"}, "import.html#ImportHelp");
    const QString bookmarks = QStringLiteral("field:Import from &File:={data}/links.htm");
    add("category assignment", Procedure::ImportMain,
        {bookmarks, "check:Ask for Each URL", "&OK", "window:Category Assignment"},
        "import.html#AskCategory");
    add("category form of the category assignment", Procedure::ImportMain,
        {bookmarks, "check:Ask for Each URL", "&OK", "window:Category Assignment", "&Insert"},
        "categories.html#UpdateCategories");
    // The runs are held before their first batch, as a long run is seen.
    add("import progress", Procedure::ImportMain, {"hold", bookmarks, "&OK", "progress"},
        "import.html#ImportFile");
    add("favourites loader progress", Procedure::ImportMain, {"hold", "Internet Explorer...", "progress"},
        "import.html#favourites");
    // Under its progress window, which has the keyboard while the load runs: F1 is pressed there (the row
    // above), on the same page.
    QTest::newRow("favourites loader")
        << QString::fromLatin1(Procedure::ImportMain)
        << QStringList{"hold", "Internet Explorer...", "progress", "caller"} << QString();
    add("web browsers", Procedure::ImportMain, {"Web Browser&s..."}, "browsers.html#Read_Browser_Bookmarks");
    add("web browsers progress", Procedure::ImportMain, {"hold", "Web Browser&s...", "&Load", "progress"},
        "browsers.html#Read_Browser_Bookmarks");
    add("export", Procedure::Export, {}, "export-window.html#Export");
    add("export help", Procedure::Export, {"Help!"}, "export-window.html#ExportHelp");
    add("export progress", Procedure::Export,
        {"hold", "field:E&xport to File:={data}/links-out.htm", "&OK", "progress"}, "export-window.html#run");
    add("merge", Procedure::ImportZENDRL, {}, "merge.html#ImportZENDRL");
    add("merge progress", Procedure::ImportZENDRL,
        {"hold", "field:Import from:={data}/URL_L.TPS", "&OK", "progress"}, "merge.html#ImportURLProcess");
    add("report progress", Procedure::PrintCategories, {"hold"}, "reports.html#reports");
    add("clipboard monitor", Procedure::MonitorClipboard, {}, "clipboard.html#MonitorClipboard");
    add("check links", Procedure::CheckLinks, {}, "links.html#CheckLinks");
    add("find duplicates", Procedure::FindDuplicates, {}, "links.html#FindDuplicates");
}

} // namespace zendrel::test
