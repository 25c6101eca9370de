#include "engine/lists/ListedRecords.h"
#include "store/CatalogueChange.h"

#include <QtTest>

using namespace zendrel;

Q_DECLARE_METATYPE(zendrel::ListedRecords)

namespace {

enum class Made : quint8
{
    LocationAdded,
    CategoryRenamed,
    CategoryRemoved,
    CategoryChanged,
    FragmentChanged,
    Many,
    Nothing
};

CatalogueChange changeOf(Made made)
{
    CatalogueChange change;
    switch (made) {
    case Made::LocationAdded:
        change.locationsAdded.push_back(1);
        break;
    case Made::CategoryRenamed:
        change.categoriesRenamed.emplace_back(QStringLiteral("News"), QStringLiteral("Daily"));
        change.categoriesChanged = true;
        break;
    case Made::CategoryRemoved:
        change.categoriesRemoved.push_back(QStringLiteral("News"));
        change.categoriesChanged = true;
        break;
    case Made::CategoryChanged:
        change.categoriesChanged = true;
        break;
    case Made::FragmentChanged:
        change.fragmentsChanged = true;
        break;
    case Made::Many:
        change = CatalogueChange::manyChanged(false);
        break;
    case Made::Nothing:
        break;
    }
    return change;
}

} // namespace

Q_DECLARE_METATYPE(Made)

// Which changes a list of each kind of record reads its list again for: a locations list also for a
// category renamed or removed (its locations are filed under the category's name), not for one whose
// other fields changed.
class tst_ListedRecords : public QObject
{
    Q_OBJECT

private slots:
    void touches_data();
    void touches();
    void aRenamedCategoryIsFoundWithoutCase();
};

void tst_ListedRecords::touches_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<ListedRecords>("records");
    QTest::addColumn<bool>("touched");
    const struct
    {
        const char* name;
        Made made;
        ListedRecords records;
        bool touched;
    } rows[] = {
        {"location added, locations", Made::LocationAdded, ListedRecords::Locations, true},
        {"location added, categories", Made::LocationAdded, ListedRecords::Categories, false},
        {"category renamed, locations", Made::CategoryRenamed, ListedRecords::Locations, true},
        {"category removed, locations", Made::CategoryRemoved, ListedRecords::Locations, true},
        {"category changed, locations", Made::CategoryChanged, ListedRecords::Locations, false},
        {"category changed, categories", Made::CategoryChanged, ListedRecords::Categories, true},
        {"category renamed, fragments", Made::CategoryRenamed, ListedRecords::Fragments, false},
        {"fragment changed, fragments", Made::FragmentChanged, ListedRecords::Fragments, true},
        {"fragment changed, locations", Made::FragmentChanged, ListedRecords::Locations, false},
        {"many, locations", Made::Many, ListedRecords::Locations, true},
        {"many, categories", Made::Many, ListedRecords::Categories, true},
        {"many, fragments", Made::Many, ListedRecords::Fragments, true},
        {"nothing, locations", Made::Nothing, ListedRecords::Locations, false},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.made << row.records << row.touched;
}

void tst_ListedRecords::touches()
{
    QFETCH(Made, made);
    QFETCH(ListedRecords, records);
    QFETCH(bool, touched);
    QCOMPARE(zendrel::touches(changeOf(made), records), touched);
}

// A list of one category's locations finds its category's new name, whatever the case it names it in;
// a rename of another category leaves it be.
void tst_ListedRecords::aRenamedCategoryIsFoundWithoutCase()
{
    CatalogueChange change;
    change.categoriesRenamed.emplace_back(QStringLiteral("Sport"), QStringLiteral("Games"));
    change.categoriesRenamed.emplace_back(QStringLiteral("News"), QStringLiteral("Daily"));
    QCOMPARE(renamedCategory(change, QStringLiteral("news")), QStringLiteral("Daily"));
    QCOMPARE(renamedCategory(change, QStringLiteral("Sport")), QStringLiteral("Games"));
    QVERIFY(renamedCategory(change, QStringLiteral("Music")).isEmpty());
    QVERIFY(renamedCategory(CatalogueChange(), QStringLiteral("News")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ListedRecords)
#include "tst_ListedRecords.moc"
