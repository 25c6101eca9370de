/*
 * Changes records through the store and compares what the open windows show before and after.
 * init() opens two locations browses and a categories browse over one store and checks their
 * starting order. A test sets highlights, makes its change, calls followNotices() so that the
 * windows catch up, and then compares. Lists of locations are written as one letter per row, so
 * "BDC" means three rows in that order; letters() and highlighted() produce that form, and
 * locationOf() turns a letter back into a location.
 */
#include "BrowseTestSteps.h"
#include "gui/categories/CategoriesBrowse.h"
#include "gui/common/PagedListView.h"
#include "gui/locations/CategoryLocationsWindow.h"
#include "gui/locations/LocationFormWindow.h"
#include "gui/locations/LocationFormWindows.h"
#include "platform/WindowPositionStore.h"
#include "store/DataDictionary.h"
#include "support/gui/BrowseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Every open list follows the change notice: two locations browses in different orders (one narrowed
// by a query, one ordered by a heading) and the categories browse, after changes made through the
// store as another window makes them.
class tst_ListsFollowChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyListShowsTheChangeAndKeepsItsHighlight_data();
    void everyListShowsTheChangeAndKeepsItsHighlight();
    void theHighlightedRowKeepsItsPlaceInTheView();
    void theCategoryTabFollowsItsCategoryRenamed();
    void aFindBoxSearchStaysInForce();
    void aFormsCategoryDropDownKeepsWhatWasTyped();
    void theCategorysLocationsWindowFollows();

private:
    void highlight(LocationsBrowse& browse, const QString& letter);
    void highlightCategory(const QString& name);
    QStringList categories() const;
    QString highlightedCategory() const;

    // Each window or helper below is built with the ones above it, so cleanup() resets them from
    // the bottom up.
    std::unique_ptr<BrowseFixture> m_f;
    std::unique_ptr<WindowPositionStore> m_positions;
    std::unique_ptr<LocationFormWindows> m_forms;
    std::unique_ptr<CategoriesBrowse> m_categories;
    // Both browses come from the fixture's open(); cleanup() does not delete them itself, and
    // init() sets the pointers anew.
    LocationsBrowse* m_byRating = nullptr;   // the Rating tab, "URL:Rating > 5"
    LocationsBrowse* m_byLocation = nullptr; // the Location column's heading, ascending
};

namespace {

// Not one of the sample locations, so letterOf() hands it back whole; letters() and highlighted()
// then shorten it to G.
const QString kGolf = QStringLiteral("http://golf.example/");

// Hands on the notices waiting, then lets the lists read again as the notices asked: both come from
// the event loop.
void followNotices()
{
    // Delivers posted events without waiting for time to pass, so a result that arrives later
    // still needs a retrying check.
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents();
}

// A location known neither to letterOf() nor as kGolf stays in the text in full, which makes an
// unexpected row easy to see in a failed comparison.
QString letters(const LocationsBrowse& browse)
{
    return listed(browse).replace(kGolf, QStringLiteral("G"));
}

QString highlighted(const LocationsBrowse& browse)
{
    return highlightedLetter(browse).replace(kGolf, QStringLiteral("G"));
}

// The reverse of letterOf() for the sample locations. G is not in it, and an unknown letter gives
// an empty string.
QString locationOf(const QString& letter)
{
    static const QHash<QString, QString> locations{
        {"A", "http://alpha.example/"}, {"B", "https://Beta.example/"}, {"M", "mailto:me@example.org"},
        {"C", "ftp://files.example/"},  {"D", "http://delta.example/"}, {"N", "news:comp.lang"},
        {"E", "Mirror.example/x"}};
    return locations.value(letter);
}

// Reads through the file manager so that the location becomes its current record: deleteRecord()
// takes no argument and acts on the record fetched last.
std::optional<LocationRecord> fetchLocation(Store& store, const QString& letter)
{
    LocationRecord location;
    location.location = locationOf(letter);
    if (store.locations().fileManager().tryFetch(LocationKey::ByLocation, location) != Outcome::Done)
        return std::nullopt;
    return location;
}

} // namespace

void tst_ListsFollowChanges::init()
{
    m_f = std::make_unique<BrowseFixture>();
    m_f->data.store->undo().setRecording(true);
    m_positions = std::make_unique<WindowPositionStore>(m_f->settingsPath());
    m_forms = std::make_unique<LocationFormWindows>(*m_f->data.store, *m_positions);
    m_byRating = m_f->open();
    m_byLocation = m_f->open();
    QVERIFY(m_byRating && m_byLocation);
    m_byRating->setTab(BrowseTab::Rating);
    confirmQuery(*m_byRating, QStringLiteral("URL:Rating > 5"));
    // One click sorts upwards.
    clickHeading(*m_byLocation, LocationColumns::Location);
    // The query leaves B, D and C, highest rating first. By location, letter case is ignored, so
    // "mailto:" comes before "Mirror" and the letters read C, A, D, B, M, E, N. Checking both here
    // keeps a wrong start from looking like a missed notice.
    QCOMPARE(letters(*m_byRating), QStringLiteral("BDC"));
    QCOMPARE(letters(*m_byLocation), QStringLiteral("CADBMEN"));
    m_categories = std::make_unique<CategoriesBrowse>(*m_f->data.store, *m_positions, *m_forms);
    m_categories->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_categories.get()));
    QCOMPARE(categories(), (QStringList{"Empty", "News", "Sport"}));
}

void tst_ListsFollowChanges::cleanup()
{
    // The categories browse was built with the forms, the positions and the store, so it goes
    // first and the fixture holding the store goes last.
    m_categories.reset();
    m_forms.reset();
    m_positions.reset();
    m_f.reset();
}

// Finds the row by its location, so it works whatever order the browse is in. A letter that is not
// listed fails with that letter as the message, but the failure leaves only this helper.
void tst_ListsFollowChanges::highlight(LocationsBrowse& browse, const QString& letter)
{
    const QStringList shown = BrowseFixture::locations(browse);
    const int row = int(shown.indexOf(locationOf(letter)));
    QVERIFY2(row >= 0, qPrintable(letter));
    browse.list()->highlightRow(row);
}

void tst_ListsFollowChanges::highlightCategory(const QString& name)
{
    const int row = int(categories().indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    m_categories->list()->highlightRow(row);
}

// Reads the held records rather than the displayed text.
QStringList tst_ListsFollowChanges::categories() const
{
    QStringList out;
    const PagedListModel& model = *m_categories->list()->listModel();
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.record(r)->values[CategoryField::Category].toString();
    return out;
}

QString tst_ListsFollowChanges::highlightedCategory() const
{
    const int row = m_categories->list()->currentRow();
    return row < 0 ? QString() : categories().value(row);
}

void tst_ListsFollowChanges::everyListShowsTheChangeAndKeepsItsHighlight_data()
{
    // The change is a small command that the test splits at spaces, so the names in it must be
    // single words. For "add" only the first word counts: the location and its rating of 8 are
    // written in the test itself.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("byRatingBefore");
    QTest::addColumn<QString>("byLocationBefore");
    QTest::addColumn<QString>("byRating");
    QTest::addColumn<QString>("byRatingAfter");
    QTest::addColumn<QString>("byLocation");
    QTest::addColumn<QString>("byLocationAfter");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("categoryAfter");

    // The highlights before the change, then each list and its highlight after it; the categories
    // browse has Sport highlighted before.
    QTest::newRow("location added") << "add G, rated 8"
                                    << "D"
                                    << "M"
                                    << "BDGC"
                                    << "D"
                                    << "CADGBMEN"
                                    << "M" << QStringList{"Empty", "News", "Sport"} << "Sport";
    // A rating of 6 puts B behind C, so "BDC" becomes "DCB" and the highlight moves with B from
    // the first row to the last. The order by location does not depend on the rating and stays.
    QTest::newRow("location moved by a change") << "rate B 6"
                                                << "B"
                                                << "B"
                                                << "DCB"
                                                << "B"
                                                << "CADBMEN"
                                                << "B" << QStringList{"Empty", "News", "Sport"} << "Sport";
    // A rating of 1 fails "URL:Rating > 5", so B leaves the first list and D, now in its row, gets
    // the highlight. The other browse has no query and keeps B.
    QTest::newRow("location changed out of a query")
        << "rate B 1"
        << "B"
        << "B"
        << "DC"
        << "D"
        << "CADBMEN"
        << "B" << QStringList{"Empty", "News", "Sport"} << "Sport";
    // The highlight passes to the row that moves up: C after D by rating, B after D by location.
    QTest::newRow("highlighted location deleted") << "delete D"
                                                  << "D"
                                                  << "D"
                                                  << "BC"
                                                  << "C"
                                                  << "CABMEN"
                                                  << "B" << QStringList{"Empty", "News", "Sport"} << "Sport";
    // C is the last row by rating, so nothing moves up and the highlight falls back to D. By
    // location C is the first row; N moves up one and stays highlighted.
    QTest::newRow("last location deleted") << "delete C"
                                           << "C"
                                           << "N"
                                           << "BD"
                                           << "D"
                                           << "ADBMEN"
                                           << "N" << QStringList{"Empty", "News", "Sport"} << "Sport";
    // Sport's locations go with it; its new name takes its place in the categories browse.
    QTest::newRow("category renamed") << "rename Sport Games"
                                      << "C"
                                      << "E"
                                      << "BDC"
                                      << "C"
                                      << "CADBMEN"
                                      << "E" << QStringList{"Empty", "Games", "News"} << "Games";
    // Sport takes its locations B, C and E with it: "BDC" shrinks to "D" and "CADBMEN" to "ADMN".
    // Sport was also the last category, so the highlight falls back to News.
    QTest::newRow("highlighted category deleted") << "delete category Sport"
                                                  << "D"
                                                  << "A"
                                                  << "D"
                                                  << "D"
                                                  << "ADMN"
                                                  << "A" << QStringList{"Empty", "News"} << "News";
}

void tst_ListsFollowChanges::everyListShowsTheChangeAndKeepsItsHighlight()
{
    QFETCH(QString, change);
    QFETCH(QString, byRatingBefore);
    QFETCH(QString, byLocationBefore);
    highlight(*m_byRating, byRatingBefore);
    highlight(*m_byLocation, byLocationBefore);
    highlightCategory(QStringLiteral("Sport"));

    Store& store = *m_f->data.store;
    // "delete category Sport" begins with "delete" too, so the branch for categories has to be
    // tried before the one for locations.
    const QStringList words = change.split(QLatin1Char(' '));
    if (change.startsWith(QLatin1String("add"))) {
        QVERIFY(m_f->data.addLocation(kGolf, QStringLiteral("Sport"), QStringLiteral("golf"), 8));
    } else if (change.startsWith(QLatin1String("rate"))) {
        std::optional<LocationRecord> location = fetchLocation(store, words[1]);
        QVERIFY(location);
        location->rating = words[2].toInt();
        QCOMPARE(store.locations().update(*location), Outcome::Done);
    } else if (change.startsWith(QLatin1String("delete category"))) {
        // Fetching makes the category the current record, which deleteRecord() then deletes.
        QVERIFY(m_f->data.fetchCategory(words[2]));
        QCOMPARE(store.categories().deleteRecord(), Outcome::Done);
    } else if (change.startsWith(QLatin1String("delete"))) {
        QVERIFY(fetchLocation(store, words[1]));
        QCOMPARE(store.locations().deleteRecord(), Outcome::Done);
    } else if (change.startsWith(QLatin1String("rename"))) {
        std::optional<CategoryRecord> category = m_f->data.fetchCategory(words[1]);
        QVERIFY(category);
        category->category = words[2];
        QCOMPARE(store.categories().update(*category), Outcome::Done);
    }
    // No message at all: the change went through without an error or a question.
    QVERIFY(m_f->data.messages.shown().empty());
    followNotices();

    // QTEST compares with the column of that name in the current data row.
    QTEST(letters(*m_byRating), "byRating");
    QTEST(highlighted(*m_byRating), "byRatingAfter");
    QTEST(letters(*m_byLocation), "byLocation");
    QTEST(highlighted(*m_byLocation), "byLocationAfter");
    QTEST(categories(), "categories");
    QTEST(highlightedCategory(), "categoryAfter");
    if (change.startsWith(QLatin1String("rename"))) {
        // The rename leaves the locations themselves alone, so the letters cannot show whether the
        // rows were read again. The highlighted E, a Sport location, must now hold the new
        // category name.
        const int row = m_byLocation->list()->currentRow();
        QCOMPARE(m_byLocation->model()->record(row)->values[LocationField::Category].toString(),
                 QStringLiteral("Games"));
    }
}

void tst_ListsFollowChanges::theHighlightedRowKeepsItsPlaceInTheView()
{
    // Enough locations that the list scrolls: the highlighted row stays as far from the top of the
    // view as it was, while locations are added above it.
    for (int i = 0; i < 60; ++i)
        QVERIFY(
            m_f->data.addLocation(QStringLiteral("http://site%1.example/").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("News")));
    // The new rows must be in the list before site40 is looked up. The two-digit numbers make the
    // text order the same as the number order.
    followNotices();
    PagedListView& list = *m_byLocation->list();
    // Twelve rows high, so a row four below the top has rows on both sides of it.
    list.resize(list.width(), list.rowHeight(0) * 12);
    const int target =
        int(BrowseFixture::locations(*m_byLocation).indexOf(QStringLiteral("http://site40.example/")));
    QVERIFY(target > 0);
    list.highlightRow(target);
    // Scrolled so that it stands a few rows below the top, neither at the top nor at the bottom.
    QScrollBar* bar = list.verticalScrollBar();
    // The bar counts in rows. With the whole list held, C, A and D stand before site00, so site40
    // is row 43 and the bar is set to 39.
    bar->setValue(target - 4);
    // Shows that the bar took the value and did not cut it to its range.
    QCOMPARE(target - bar->value(), 4);
    const int offset = 4;

    // Both sort between site05 and site06, above the highlighted row. Site40 moves down two rows,
    // so the bar must move by two as well for the distance to remain 4.
    QVERIFY(m_f->data.addLocation(QStringLiteral("http://site05a.example/"), QStringLiteral("News")));
    QVERIFY(m_f->data.addLocation(QStringLiteral("http://site05b.example/"), QStringLiteral("News")));
    followNotices();
    QCOMPARE(BrowseFixture::highlighted(*m_byLocation), QStringLiteral("http://site40.example/"));
    QCOMPARE(list.currentRow() - bar->value(), offset);
}

void tst_ListsFollowChanges::theCategoryTabFollowsItsCategoryRenamed()
{
    // Set before the click, which takes this name as the category picked.
    m_f->forms->pickedCategory = QStringLiteral("Sport");
    m_byLocation->setTab(BrowseTab::Category);
    click(m_byLocation->selectCategoryButton());
    // Sport's locations by description: "Beta scores", "charlie files", "echo mirror".
    QCOMPARE(letters(*m_byLocation), QStringLiteral("BCE"));
    highlight(*m_byLocation, QStringLiteral("C"));

    std::optional<CategoryRecord> sport = m_f->data.fetchCategory(QStringLiteral("Sport"));
    QVERIFY(sport);
    sport->category = QStringLiteral("Games");
    QCOMPARE(m_f->data.store->categories().update(*sport), Outcome::Done);
    followNotices();
    // Had the tab kept the old name, no location would match it any more and the list would be
    // empty.
    QCOMPARE(m_byLocation->category(), QStringLiteral("Games"));
    QCOMPARE(letters(*m_byLocation), QStringLiteral("BCE"));
    QCOMPARE(highlighted(*m_byLocation), QStringLiteral("C"));
}

void tst_ListsFollowChanges::aFindBoxSearchStaysInForce()
{
    m_byLocation->findBox()->setText(QStringLiteral("example"));
    // The search takes effect some time after the text is set, hence the retrying checks. N,
    // "news:comp.lang", is the one sample location without "example" in it.
    QTRY_COMPARE(letters(*m_byLocation), QStringLiteral("CADBME"));
    QTRY_COMPARE(m_byLocation->findStatus()->text(), QStringLiteral("6 locations match"));
    highlight(*m_byLocation, QStringLiteral("D"));
    QVERIFY(m_f->data.addLocation(kGolf, QStringLiteral("Sport"), QStringLiteral("golf"), 8));
    // This one does not match the search, so it must neither appear nor be counted: six matches
    // become seven, with golf alone.
    QVERIFY(m_f->data.addLocation(QStringLiteral("news:other"), QStringLiteral("Sport")));
    followNotices();
    QCOMPARE(letters(*m_byLocation), QStringLiteral("CADGBME"));
    QCOMPARE(highlighted(*m_byLocation), QStringLiteral("D"));
    QTRY_COMPARE(m_byLocation->findStatus()->text(), QStringLiteral("7 locations match"));
}

void tst_ListsFollowChanges::aFormsCategoryDropDownKeepsWhatWasTyped()
{
    // Declared before the form and its parent, so a check that fails and returns early still gets
    // the form deleted.
    QWidget caller;
    auto* form =
        new LocationFormWindow(*m_f->data.store, *m_positions, FormAction::Insert, LocationRecord{}, &caller);
    form->start();
    QComboBox* box = form->categoryBox();
    QCOMPARE(box->count(), 3);
    // Only the beginning of "Sport": filling the box again must neither complete nor clear it.
    box->lineEdit()->setText(QStringLiteral("Spo"));
    QVERIFY(m_f->data.addCategory(QStringLiteral("Zoo")));
    followNotices();
    QCOMPARE(box->count(), 4);
    // "Zoo" sorts behind Empty, News and Sport, so it takes index 3.
    QCOMPARE(box->itemText(3), QStringLiteral("Zoo"));
    QCOMPARE(box->currentText(), QStringLiteral("Spo"));
    form->abandon();
}

void tst_ListsFollowChanges::theCategorysLocationsWindowFollows()
{
    // A child of the categories browse, so cleanup() deletes it there if a failed check returns
    // before abandon().
    auto* window = new CategoryLocationsWindow(*m_f->data.store, *m_positions, QStringLiteral("Sport"),
                                               m_categories.get());
    window->start();
    const auto descriptions = [window] {
        QStringList out;
        const PagedListModel& model = *window->list()->listModel();
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.record(r)->values[LocationField::Description].toString();
        return out;
    };
    QCOMPARE(descriptions(), (QStringList{"Beta scores", "charlie files", "echo mirror"}));
    // Row 1 is "charlie files", the location C that is deleted next.
    window->list()->highlightRow(1);

    QVERIFY(fetchLocation(*m_f->data.store, QStringLiteral("C")));
    QCOMPARE(m_f->data.store->locations().deleteRecord(), Outcome::Done);
    followNotices();
    QCOMPARE(descriptions(), (QStringList{"Beta scores", "echo mirror"}));
    // "echo mirror" moved up into row 1 and took the highlight.
    QCOMPARE(window->list()->currentRow(), 1);
    // A rename and an add told together: the list is read once, under the category's new name.
    std::optional<CategoryRecord> sport = m_f->data.fetchCategory(QStringLiteral("Sport"));
    QVERIFY(sport);
    sport->category = QStringLiteral("Games");
    QCOMPARE(m_f->data.store->categories().update(*sport), Outcome::Done);
    // Added under "Games", so it belongs to this window only if the window has taken on the new
    // name. No notices are delivered between the two changes.
    QVERIFY(m_f->data.addLocation(kGolf, QStringLiteral("Games"), QStringLiteral("golf")));
    followNotices();
    QCOMPARE(descriptions(), (QStringList{"Beta scores", "echo mirror", "golf"}));
    // "golf" sorts below "echo mirror", which therefore stays highlighted in row 1.
    QCOMPARE(window->list()->currentRow(), 1);
    window->abandon();
}

QTEST_MAIN(tst_ListsFollowChanges)
#include "tst_ListsFollowChanges.moc"
