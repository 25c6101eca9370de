#pragma once

#include "engine/query/QueryBuilder.h"
#include "gui/locations/LocationsBrowse.h"
#include "gui/query/QueryWizardWindows.h"
#include "platform/FavoritesFolder.h"
#include "support/DesktopDouble.h"
#include "support/StoreFixture.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zendrel::test {

// The location form and the category picker as the browse calls them: each call is recorded with the
// location it is given, and answered at once. An insert adds `insertLocation` when one is set, as the
// form would, and answers with it; any other form answers with no location. The picker answers with
// `pickedCategory`, or with no category when that is unset.
class FormsDouble : public LocationForms
{
public:
    explicit FormsDouble(Store& store) : m_store(store) {}

    void openForm(FormAction action, const LocationRecord& location, QWidget* caller,
                  LocationFinished finished) override;
    void pickCategory(QWidget* caller, CategoryFinished finished) override;
    void showCategoryLocations(const QString& category, QWidget* caller, Closed closed) override;

    QStringList calls; // "Insert <location given>", "Select", "Locations <category>"
    QString insertLocation;
    std::optional<QString> pickedCategory;

private:
    Store& m_store;
};

// A store with seven locations in three categories, the query builder with its texts and wizard, the desktop
// double and the forms double, and browses opened on them as the frame opens them (shown).
class BrowseFixture
{
public:
    BrowseFixture();
    ~BrowseFixture();

    StoreFixture data;
    DesktopDouble desktop;
    std::unique_ptr<QueryBuilder> queryBuilder;
    std::unique_ptr<QueryWizardWindows> queries;
    std::unique_ptr<FavoritesFolder> favorites;
    std::unique_ptr<FormsDouble> forms;

    QString settingsPath() const; // zndl.INI
    QString favoritesFolder() const;
    LocationsBrowse* open();
    // Closes the browse as its window closes.
    static void close(LocationsBrowse* browse);

    // The locations of the rows held, in order.
    static QStringList locations(const LocationsBrowse& browse);
    static QString highlighted(const LocationsBrowse& browse);

private:
    std::vector<std::unique_ptr<LocationsBrowse>> m_browses;
};

} // namespace zendrel::test
