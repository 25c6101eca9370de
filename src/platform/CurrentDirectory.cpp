/*
 * Forwards to QDir, so a change here moves relative paths for the whole process.
 */
#include "platform/CurrentDirectory.h"

#include <QDir>

namespace zendrel {

CurrentDirectory::~CurrentDirectory() = default;

QString CurrentDirectory::current() const
{
    return QDir::currentPath();
}

bool CurrentDirectory::setCurrent(const QString& path)
{
    return QDir::setCurrent(path);
}

} // namespace zendrel
