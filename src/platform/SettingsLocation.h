#pragma once

#include <QString>

namespace zendrel {

// Where the settings files named without a folder (ZENDRL.INI, zndl.INI) live: the folder named by
// the environment variable ZENDREL_CONFIG_DIR, else the user's configuration folder for Zendrel.
QString settingsFolder();
QString settingsFile(const QString& bareName);

} // namespace zendrel
