# The location form, the category picker and the locations of one category: the form's rules and the
# paged record lists on the engine side, the windows with the other windows.
target_sources(zendrel_engines PRIVATE
    locations/LocationForm.h locations/LocationForm.cpp
    locations/RecordListModel.h locations/RecordListModel.cpp
)
target_sources(zendrel_ui PRIVATE
    locations/BrowseURL_K_Category.h locations/BrowseURL_K_Category.cpp
    locations/RecordListView.h locations/RecordListView.cpp
    locations/SelectCategories.h locations/SelectCategories.cpp
    locations/UpdateZENDRL.h locations/UpdateZENDRL.cpp
)
