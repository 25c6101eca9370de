#pragma once

#include <QString>

namespace zendrel {

// The program's pictures, icons and help document live in Qt resources under these names.
namespace Resources {

inline constexpr char ProgramIcon[] = ":/ZENDRL.ICO";
inline constexpr char FormIcon[] = ":/RAVOVU.ICO";
inline constexpr char ExportIcon[] = ":/CANADA.ICO";
inline constexpr char FilterIcon[] = ":/QWFLTOGL.ICO";
inline constexpr char Picture[] = ":/ZENDRL01.GIF";
inline constexpr char HelpContents[] = "qrc:/help/index.html";

// Registers the resources; they are linked from a static library, so nothing else would pull them in.
// Safe to call more than once.
void load();

} // namespace Resources

} // namespace zendrel
