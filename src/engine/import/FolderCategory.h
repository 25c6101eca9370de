#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// The category of a location filed below folders: `top` (the name of the place the folders hang
// from) when there are none, else the first folder's name, followed by ": " and the next folder's name
// for as long as the category is shorter than 15 characters; cut to the category's 30 characters.
QString folderCategory(const QString& top, const QStringList& folders);

} // namespace zendrel
