#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zendrel::test {

// A temporary data folder and, beside it, a settings folder named by ZENDREL_CONFIG_DIR.
class TestFolder
{
public:
    TestFolder();
    QString path() const { return m_data.path(); }
    QString file(const QString& name) const;
    QString settingsPath() const { return m_settings.path(); }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_settings;
};

} // namespace zendrel::test
