#pragma once

#include <QString>

#include <vector>

namespace zendrel {

enum class BrowserFamily
{
    Firefox,  // places.sqlite
    Chromium, // Bookmarks (JSON)
};

// A browser profile found in the home folder: the browser ("Firefox", "Google Chrome"), the profile's
// name as the browser shows it, and the bookmarks file it keeps.
struct BrowserProfile
{
    BrowserFamily family = BrowserFamily::Firefox;
    QString browser;
    QString name;
    QString bookmarksFile;
};

// The profiles below `home` that hold a bookmarks file: the Firefox family through the profiles.ini of
// ~/.mozilla/firefox, ~/.librewolf and ~/.waterfox, the Chromium family as the profile folders
// ("Default", "Profile 1", ...) of ~/.config/chromium, google-chrome, BraveSoftware/Brave-Browser,
// microsoft-edge and vivaldi, named as their "Local State" names them. Nothing is written.
std::vector<BrowserProfile> findBrowserProfiles(const QString& home);

// The home folder the profiles are looked for in: $HOME, else the user's home as Qt knows it.
QString browserHome();

} // namespace zendrel
