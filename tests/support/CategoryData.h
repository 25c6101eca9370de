#pragma once

#include "database/KeyedView.h"
#include "store/DataDictionary.h"
#include "StoreFixture.h"

#include <QStringList>
#include <QTest>

namespace zendrel::test {

// News with three locations (one filed as "NEWS") and two fragments, Sport with one of each.
inline void fillNewsAndSport(StoreFixture& f)
{
    f.store->fragments().open();
    QVERIFY(f.addCategory(QStringLiteral("News"), QStringLiteral("daily")));
    QVERIFY(f.addCategory(QStringLiteral("Sport")));
    QVERIFY(f.addLocation(QStringLiteral("http://n1"), QStringLiteral("News"), QStringLiteral("one")));
    QVERIFY(f.addLocation(QStringLiteral("http://n2"), QStringLiteral("NEWS"), QStringLiteral("two")));
    QVERIFY(f.addLocation(QStringLiteral("http://n3"), QStringLiteral("News"), QStringLiteral("three")));
    QVERIFY(f.addLocation(QStringLiteral("http://s1"), QStringLiteral("Sport"), QStringLiteral("s")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("Before Category"), QStringLiteral("<hr>")));
    QVERIFY(f.addFragment(QStringLiteral("News"), QStringLiteral("after category"), QStringLiteral("<br>")));
    QVERIFY(f.addFragment(QStringLiteral("Sport"), QStringLiteral("After Category"), QStringLiteral("<p>")));
    f.store->fragments().close();
}

// One field of every record of a file in a key's order, within a range (letter case ignored), read
// as a list reads them.
inline QStringList listed(FileManager& file, int key, int rangeField, const QString& range, int field)
{
    QStringList out;
    if (!file.ensureOpen())
        return out;
    KeyedView view(*file.file());
    view.setKeyOrder(key);
    if (rangeField >= 0)
        view.setRange(rangeField, range);
    std::deque<StoredRecord> rows;
    if (!view.page(nullptr, true, 100000, &rows).ok())
        return out;
    for (const StoredRecord& r : rows)
        out << r.values[std::size_t(field)].toString();
    return out;
}

// The locations the locations browse's "Category" tab lists for a category: their addresses.
inline QStringList locationsUnder(StoreFixture& f, const QString& category)
{
    return listed(f.store->locations().fileManager(), LocationKey::ByCategory, LocationField::Category,
                  category, LocationField::Location);
}

// The fragments of a category: "category/kind" each, so that the stored name shows.
inline QStringList fragmentsUnder(StoreFixture& f, const QString& category)
{
    FileManager& file = f.store->fragments().fileManager();
    f.store->fragments().open();
    const QStringList categories =
        listed(file, FragmentKey::ByCategoryKind, FragmentField::Category, category, FragmentField::Category);
    const QStringList kinds = listed(file, FragmentKey::ByCategoryKind, FragmentField::Category, category,
                                     FragmentField::TypeOfHtml);
    f.store->fragments().close();
    QStringList out;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        out << categories[i] + QLatin1Char('/') + kinds[i];
    return out;
}

inline QStringList categoryNames(StoreFixture& f)
{
    return listed(f.store->categories().fileManager(), CategoryKey::ByCategory, -1, QString(),
                  CategoryField::Category);
}

} // namespace zendrel::test
