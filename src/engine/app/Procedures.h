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

// The frame's own section in zndl.INI.
inline constexpr char Main[] = "Main";

} // namespace zendrel::Procedure
