/*
 * Resolves names in the data folder and sets a process-wide variable, so the folder constructed
 * last decides the settings.
 */
#include "TestFolder.h"

#include <QDir>

namespace zendrel::test {

TestFolder::TestFolder()
{
    qputenv("ZENDREL_CONFIG_DIR", m_settings.path().toUtf8());
}

QString TestFolder::file(const QString& name) const
{
    return QDir(m_data.path()).filePath(name);
}

} // namespace zendrel::test
