#pragma once

#include <QByteArray>
#include <QString>

namespace zendrel {

// The location an internet shortcut (".url") file points to: the key URL of section
// InternetShortcut, found without regard to letter case. Blank when the file cannot be read or has
// no such section or key. The value is decoded as UTF-8, or as Windows-1252 when it is not UTF-8.
QString readInternetShortcut(const QString& path);
// The same from the file's bytes.
QString parseInternetShortcut(const QByteArray& contents);

} // namespace zendrel
