# The categories: the categories browse, the two category forms and the fragment form (windows), and
# the rules they drive (engine side): the category and fragment edits and the paged list model.
target_sources(zendrel_engines PRIVATE
    categories/CategoryEdit.h categories/CategoryEdit.cpp
    categories/FragmentEdit.h categories/FragmentEdit.cpp
    categories/KeyedListModel.h categories/KeyedListModel.cpp
)
target_sources(zendrel_ui PRIVATE
    categories/BrowseCategories.h categories/BrowseCategories.cpp
    categories/CategoryFormWindow.h categories/CategoryFormWindow.cpp
    categories/KeyedListView.h categories/KeyedListView.cpp
    categories/MemoBox.h categories/MemoBox.cpp
    categories/UpdateCatHTML.h categories/UpdateCatHTML.cpp
    categories/UpdateCategories.h categories/UpdateCategories.cpp
    categories/UpdateCategoriesNoMDI.h categories/UpdateCategoriesNoMDI.cpp
)
