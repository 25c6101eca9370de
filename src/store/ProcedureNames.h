#pragma once

namespace zendrel::Procedure {

// The procedures that the frame's menus start. A procedure's name is also its window's section in
// zndl.INI and the name that message 24 shows while its window does not exist.
inline constexpr char ImportMain[] = "ImportMain";
inline constexpr char MonitorClipboard[] = "MonitorClipboard";
inline constexpr char Export[] = "Export";
inline constexpr char ImportZENDRL[] = "ImportZENDRL";
inline constexpr char BrowseZENDRL[] = "BrowseZENDRL";
inline constexpr char BrowseCategories[] = "BrowseCategories";
inline constexpr char PrintByDescription[] = "PrintURL:K_Description";
inline constexpr char PrintByLocation[] = "PrintURL:K_Location";
inline constexpr char PrintByCategory[] = "PrintURL:K_Category";
inline constexpr char PrintByRating[] = "PrintURL:K_Rating";
inline constexpr char PrintByKeyword[] = "PrintURL:K_Keyword";
inline constexpr char PrintCategories[] = "PrintCAT:K_Category";
inline constexpr char CheckLinks[] = "CheckLinks";
inline constexpr char FindDuplicates[] = "FindDuplicates";

// The windows and runs that other windows call. Each name is the section in zndl.INI where the window
// keeps its place.
inline constexpr char UpdateZENDRL[] = "UpdateZENDRL";                   // the location form
inline constexpr char SelectCategories[] = "SelectCategories";           // the category picker
inline constexpr char CategoryLocations[] = "BrowseURL:K_Category";      // the locations of a category
inline constexpr char UpdateCategories[] = "UpdateCategories";           // the category form
inline constexpr char UpdateCategoriesNoMDI[] = "UpdateCategoriesNoMDI"; // the plain category form
inline constexpr char UpdateCatHTML[] = "UpdateCatHTML";                 // the fragment form
inline constexpr char ExportHelp[] = "ExportHelp";
inline constexpr char ImportHelp[] = "ImportHelp";                       // the import's help text
inline constexpr char ExportFile[] = "ExportFile";                       // the export run's progress
inline constexpr char ExportFileDescription[] = "ExportFileDescription"; // ... in description order
inline constexpr char ImportFile[] = "ImportFile";                       // the import run's progress
inline constexpr char ImportURLProcess[] = "ImportURLProcess";           // the merge run's progress
inline constexpr char AskCategory[] = "AskCategory";                     // the category assignment
inline constexpr char ReadFavorites[] = "Read_IE_URLs";                  // the favourites loader
inline constexpr char ReadBrowsers[] = "Read_Browser_Bookmarks";         // the web browsers' loader
inline constexpr char PreviewWindow[] = "_PreviewWindow_";               // every report's preview
// The progress of the favourites loader's load, and of the web browsers' loader's.
inline constexpr char ReadFavoritesProgress[] = "Read_IE_URLs_Progress";
inline constexpr char ReadBrowsersProgress[] = "Read_Browser_Bookmarks_Progress";

// The name under which the locations browse's query wizard keeps its saved queries.
inline constexpr char BrowseQueries[] = "BROWSEZENDRL";

// The frame's own section in zndl.INI.
inline constexpr char Main[] = "Main";

} // namespace zendrel::Procedure
