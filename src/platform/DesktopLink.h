#pragma once

#include <QByteArray>
#include <QString>

namespace zendrel {

// A web link as a Linux desktop keeps it: a ".desktop" file whose group "Desktop Entry" has
// Type=Link, the address under URL and the title under Name.
struct DesktopLink
{
    QString url;  // blank when the file is not a link
    QString name; // the untranslated Name, blank when there is none
};

// Reads the link from a desktop entry's bytes. Keys and the group name compare as written, as the
// desktop entry format has them; translated names (Name[de]) are passed over.
DesktopLink parseDesktopLink(const QByteArray& contents);
// The same from a file; blank when it cannot be read.
DesktopLink readDesktopLink(const QString& path);
// Whether a file name is the name of a desktop entry (".desktop", any letter case).
bool isDesktopEntryName(const QString& fileName);

} // namespace zendrel
