/*
 * Ties windows to sections of the HTML help under qrc:/help/. A window is marked with a keyword in
 * a dynamic property, and a lookup from one of its widgets climbs the parents until it meets one.
 * The keyword then goes through a fixed table to a page name with an anchor, or to the contents
 * address when the table lacks it. Nothing is opened here: callers get a keyword or an address.
 */
#include "gui/common/HelpPages.h"

#include "gui/common/Resources.h"
#include "store/ProcedureNames.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

namespace zendrel::HelpPages {

namespace {

// Shared by setKeyword and keywordOf, so the name written and the name read cannot drift apart.
constexpr char kProperty[] = "zendrelHelpKeyword";

// The lambda fills the table on the first call, and every later call returns the same object.
// pageOf relies on that: it compares an iterator from one call with the end from another.
const QHash<QString, QString>& pages()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](const char* keyword, const char* page) {
            t.insert(QString::fromLatin1(keyword), QString::fromLatin1(page));
        };
        add(Procedure::Main, "frame.html#Main");
        add(Procedure::BrowseZENDRL, "locations.html#BrowseZENDRL");
        add(Procedure::UpdateZENDRL, "location-form.html#UpdateZENDRL");
        add(Procedure::SelectCategories, "categories.html#SelectCategories");
        add(Procedure::CategoryLocations, "categories.html#BrowseURL_K_Category");
        add(Procedure::BrowseCategories, "categories.html#BrowseCategories");
        add(Procedure::UpdateCategories, "categories.html#UpdateCategories");
        // Keywords may share a section, as this one does with the line before. A keyword added
        // twice would keep only its last page.
        add(Procedure::UpdateCategoriesNoMDI, "categories.html#UpdateCategories");
        add(Procedure::UpdateCatHTML, "fragments.html#UpdateCatHTML");
        add(Procedure::Export, "export-window.html#Export");
        add(Procedure::ExportHelp, "export-window.html#ExportHelp");
        add(Procedure::ExportFile, "export-window.html#run");
        add(Procedure::ExportFileDescription, "export-window.html#run");
        add(Procedure::ImportMain, "import.html#ImportMain");
        add(Procedure::ImportHelp, "import.html#ImportHelp");
        add(Procedure::ImportFile, "import.html#ImportFile");
        add(Procedure::AskCategory, "import.html#AskCategory");
        add(Procedure::ReadFavorites, "import.html#favourites");
        add(Procedure::ReadFavoritesProgress, "import.html#favourites");
        add(Procedure::ReadBrowsers, "browsers.html#Read_Browser_Bookmarks");
        add(Procedure::ReadBrowsersProgress, "browsers.html#Read_Browser_Bookmarks");
        add(Procedure::ImportZENDRL, "merge.html#ImportZENDRL");
        add(Procedure::ImportURLProcess, "merge.html#ImportURLProcess");
        add(Procedure::MonitorClipboard, "clipboard.html#MonitorClipboard");
        add(Procedure::CheckLinks, "links.html#CheckLinks");
        add(Procedure::FindDuplicates, "links.html#FindDuplicates");
        for (const char* report :
             {Procedure::PrintByDescription, Procedure::PrintByLocation, Procedure::PrintByCategory,
              Procedure::PrintByRating, Procedure::PrintByKeyword, Procedure::PrintCategories})
            add(report, "reports.html#reports");
        add(Procedure::PreviewWindow, "reports.html#preview");
        add(QueryWizard, "query.html#wizard");
        add(SavedQueries, "query.html#saved");
        add(QueryDescription, "query.html#saved");
        add(Help, "index.html");
        return t;
    }();
    return table;
}

} // namespace

void setKeyword(QWidget& window, const QString& keyword)
{
    window.setProperty(kProperty, keyword);
}

QString keywordOf(const QWidget* widget)
{
    // The climb does not stop at a window's edge: a dialog without a keyword takes that of the
    // window it is parented to. A null widget gives the empty string.
    for (; widget; widget = widget->parentWidget()) {
        const QString keyword = widget->property(kProperty).toString();
        if (!keyword.isEmpty())
            return keyword;
    }
    return {};
}

QUrl contents()
{
    return QUrl(QString::fromLatin1(Resources::HelpContents));
}

bool hasPage(const QString& keyword)
{
    return pages().contains(keyword);
}

QUrl pageOf(const QString& keyword)
{
    const auto page = pages().constFind(keyword);
    if (page == pages().constEnd())
        return contents();
    // "QueryWizard" becomes qrc:/help/query.html#wizard; QUrl takes the part after # as the
    // fragment, which leads to the section.
    return QUrl(QStringLiteral("qrc:/help/") + *page);
}

} // namespace zendrel::HelpPages
