#pragma once

#include <QString>

namespace zendrel {

// Where the settings files named without a folder (ZENDRL.INI, zndl.INI) live: the folder named by
// the environment variable ZENDREL_CONFIG_DIR, else the user's configuration folder for Zendrel.
QString settingsFolder();
QString settingsFile(const QString& bareName);

// The two settings files: the program's settings, and the windows' places and the lists' layouts.
inline constexpr char kProgramSettingsFile[] = "ZENDRL.INI";
inline constexpr char kWindowSettingsFile[] = "zndl.INI";

} // namespace zendrel
