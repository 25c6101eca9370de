/*
 * Builds a store with fixed sample data, opens locations browses on it, and stands in for the
 * forms those browses call. The constructor fills the store and the favourites setting first,
 * because each browse made by open() is handed the same store, query windows, forms and
 * favourites. The forms double runs its callbacks before it returns, so a test can read `calls`
 * and the browse's state straight after the action. Opened browses stay owned by the fixture, and
 * tests work with plain pointers to them.
 */
#include "BrowseFixture.h"

#include "engine/app/QueryBuilderTexts.h"
#include "platform/IniFile.h"
#include "store/DataDictionary.h"

#include <QDir>
#include <QTest>

namespace zendrel::test {

// Calls `finished` exactly once on every path, so a browse waiting for its form is always
// answered.
void FormsDouble::openForm(FormAction action, const LocationRecord& location, QWidget* caller,
                           LocationFinished finished)
{
    Q_UNUSED(caller);
    // Indexed by the value of the action, so the order here has to match the enumerators of
    // FormAction.
    static const char* const kNames[] = {"Insert", "Change", "Delete"};
    // Recorded before any answer, so a refused insert still leaves its entry. With an empty
    // location the entry is "Insert " with the space kept.
    calls << QString::fromLatin1(kNames[int(action)]) + QLatin1Char(' ') + location.location;
    if (action != FormAction::Insert || insertLocation.isEmpty()) {
        finished(std::nullopt);
        return;
    }
    // The new record is filed under Sport whatever location the browse passed in.
    LocationRecord added;
    added.location = insertLocation;
    added.description = insertLocation;
    added.category = QStringLiteral("Sport");
    // A refused insert, such as one the store does not accept, is answered like a cancelled form.
    if (m_store.locations().fileManager().insert(added, InsertMode::Quiet) != Outcome::Done) {
        finished(std::nullopt);
        return;
    }
    finished(added);
}

void FormsDouble::pickCategory(QWidget* caller, CategoryFinished finished)
{
    Q_UNUSED(caller);
    calls << QStringLiteral("Select");
    // Unset and empty differ here: an unset value answers with no category, an empty string with a
    // record whose category is empty.
    if (!pickedCategory) {
        finished(std::nullopt);
        return;
    }
    CategoryRecord chosen;
    chosen.category = *pickedCategory;
    finished(chosen);
}

void FormsDouble::showCategoryLocations(const QString& category, QWidget* caller, Closed closed)
{
    Q_UNUSED(caller);
    calls << QStringLiteral("Locations ") + category;
    closed();
}

BrowseFixture::BrowseFixture()
    : queryBuilder(
          std::make_unique<QueryBuilder>(data.folder.settingsPath() + QStringLiteral("/SavedQueries.json"))),
      queries(std::make_unique<QueryWizardWindows>(*queryBuilder, data.store->reporter().messageService())),
      forms(std::make_unique<FormsDouble>(*data.store))
{
    QueryBuilderTexts::handTo(queryBuilder->texts());
    // The favourites folder is written to the settings file before the FavoritesFolder is made on
    // that same file.
    const QString zendrlIni = data.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    IniFile(zendrlIni).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), favoritesFolder());
    favorites = std::make_unique<FavoritesFolder>(zendrlIni);
    for (const char* c : {"News", "Sport", "Empty"})
        data.addCategory(QString::fromLatin1(c));
    // Four of the locations go under News and three under Sport, while Empty gets none. The
    // descriptions mix upper and lower case, so a case-sensitive order puts "Beta scores" before
    // "alpha news" and a case-insensitive one after it.
    data.addLocation(QStringLiteral("http://alpha.example/"), QStringLiteral("News"),
                     QStringLiteral("alpha news"), 5, QStringLiteral("http"));
    data.addLocation(QStringLiteral("https://Beta.example/"), QStringLiteral("Sport"),
                     QStringLiteral("Beta scores"), 9, QStringLiteral("https"));
    data.addLocation(QStringLiteral("mailto:me@example.org"), QStringLiteral("News"),
                     QStringLiteral("Mail the editor"), 2, QStringLiteral("mailto:"));
    data.addLocation(QStringLiteral("ftp://files.example/"), QStringLiteral("Sport"),
                     QStringLiteral("charlie files"), 7, QStringLiteral("ftp"));
    // Shares the rating 9 with the Beta location, so an order by rating has a tie across two
    // categories.
    data.addLocation(QStringLiteral("http://delta.example/"), QStringLiteral("News"),
                     QStringLiteral("Delta weather"), 9, QStringLiteral("http"));
    // The one row with no description and a rating of 0.
    data.addLocation(QStringLiteral("news:comp.lang"), QStringLiteral("News"), QString(), 0,
                     QStringLiteral("news"));
    // An address without a scheme, stored with "?" as its keyword.
    data.addLocation(QStringLiteral("Mirror.example/x"), QStringLiteral("Sport"),
                     QStringLiteral("echo mirror"), 3, QStringLiteral("?"));
}

BrowseFixture::~BrowseFixture()
{
    // The browses go first, while the store, forms and favourites they were opened on still exist.
    m_browses.clear();
}

QString BrowseFixture::settingsPath() const
{
    return data.folder.settingsPath() + QStringLiteral("/zndl.INI");
}

QString BrowseFixture::favoritesFolder() const
{
    return QDir::toNativeSeparators(data.folder.file(QStringLiteral("Favorites")));
}

LocationsBrowse* BrowseFixture::open()
{
    // The one desktop double fills four of the service places, so what a browse asks of any of
    // them ends up in the same object.
    auto browse = std::make_unique<LocationsBrowse>(LocationsBrowseServices{
        *data.store, *queries, *forms, settingsPath(), desktop, desktop, desktop, desktop, *favorites});
    browse->show();
    // A window that is not exposed in time is destroyed on return, and the caller gets null.
    if (!QTest::qWaitForWindowExposed(browse.get()))
        return nullptr;
    m_browses.push_back(std::move(browse));
    // The pointer stays good when more browses are opened: the vector may move its unique_ptrs,
    // but not the windows they own.
    return m_browses.back().get();
}

void BrowseFixture::close(LocationsBrowse* browse)
{
    // The entry stays in m_browses, so the fixture still owns the browse after it closes.
    browse->close();
}

QStringList BrowseFixture::locations(const LocationsBrowse& browse)
{
    QStringList out;
    const PagedListModel& model = *browse.model();
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.record(r)->values[LocationField::Location].toString();
    return out;
}

QString BrowseFixture::highlighted(const LocationsBrowse& browse)
{
    // A negative row means nothing is highlighted, which is answered with an empty string.
    const int row = browse.list()->currentRow();
    return row < 0 ? QString() : browse.model()->record(row)->values[LocationField::Location].toString();
}

} // namespace zendrel::test
