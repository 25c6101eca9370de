# The locations browse: its rules, list model and settings (engine side), the window, and the
# platform's paged list and list enhancer.
target_sources(zendrel_platform PRIVATE
    platform/ListLayout.h platform/ListLayout.cpp
    platform/ListText.h platform/ListText.cpp
    platform/PagedListModel.h
)
target_sources(zendrel_engines PRIVATE
    locations/BrowseListSettings.h locations/BrowseListSettings.cpp
    locations/LocationBrowseState.h locations/LocationBrowseState.cpp
    locations/LocationListModel.h locations/LocationListModel.cpp
    locations/LocationOrder.h locations/LocationOrder.cpp
)
target_sources(zendrel_ui PRIVATE
    locations/BrowseZENDRL.h locations/BrowseZENDRL.cpp
    locations/LocationFormWindows.h locations/LocationFormWindows.cpp
    locations/LocationForms.h
    platform/widgets/DesktopServices.h
    platform/widgets/ListColumnDelegate.h platform/widgets/ListColumnDelegate.cpp
    platform/widgets/ListEnhancer.h platform/widgets/ListEnhancer.cpp
    platform/widgets/ListHeaderView.h platform/widgets/ListHeaderView.cpp
    platform/widgets/PagedListView.h platform/widgets/PagedListView.cpp
)
