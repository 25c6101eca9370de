/*
 * Looks below a home folder for browser profiles that have a bookmarks file. Firefox-family
 * profiles are listed by profiles.ini, while Chromium-family ones are found by going through the
 * browser's folder and then named from its "Local State" file. Both searches append to one list,
 * Firefox family first, and a profile is added only when its bookmarks file exists. Missing or
 * unreadable files shorten the list or cost a name; no error is reported.
 */
#include "engine/import/BrowserProfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>

namespace zendrel {

namespace {

struct FamilyFolder
{
    // Relative to the home folder.
    const char* folder;
    const char* browser;
};

constexpr FamilyFolder kFirefoxFolders[] = {
    {".mozilla/firefox", "Firefox"}, {".librewolf", "LibreWolf"}, {".waterfox", "Waterfox"}};
constexpr FamilyFolder kChromiumFolders[] = {{".config/chromium", "Chromium"},
                                             {".config/google-chrome", "Google Chrome"},
                                             {".config/BraveSoftware/Brave-Browser", "Brave"},
                                             {".config/microsoft-edge", "Microsoft Edge"},
                                             {".config/vivaldi", "Vivaldi"}};

using IniSections = std::vector<std::pair<QString, std::map<QString, QString>>>;

// The sections of an INI file in their order, each with its keys; enough for profiles.ini.
IniSections readIni(const QString& path)
{
    IniSections sections;
    QFile file(path);
    // A browser that is not installed has no such file and simply yields no sections.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The brackets are cut off: "[Profile0]" has 10 characters, and the 8 from index 1
            // give "Profile0".
            sections.push_back({line.mid(1, line.size() - 2), {}});
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0 && !sections.empty()) {
            // Only the first "=" divides the line, so a value may contain more of them. Lines with
            // no key, or before the first section, are passed over, and a repeated key keeps its
            // last value.
            sections.back().second[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
        }
    }
    return sections;
}

void findFirefoxProfiles(const QDir& home, std::vector<BrowserProfile>& out)
{
    for (const FamilyFolder& family : kFirefoxFolders) {
        const QDir base(home.filePath(QString::fromLatin1(family.folder)));
        for (const auto& [section, keys] : readIni(base.filePath(QStringLiteral("profiles.ini")))) {
            // The prefix takes in "Profile0", "Profile1" and so on, and passes over sections such
            // as "General".
            if (!section.startsWith(QLatin1String("Profile")))
                continue;
            const auto path = keys.find(QStringLiteral("Path"));
            if (path == keys.end() || path->second.isEmpty())
                continue;
            const auto relative = keys.find(QStringLiteral("IsRelative"));
            // A missing key counts as relative; only an explicit "0" makes the path absolute.
            const bool isRelative = relative == keys.end() || relative->second != QLatin1String("0");
            const QString folder = isRelative ? base.filePath(path->second) : path->second;
            const QString places = QDir(folder).filePath(QStringLiteral("places.sqlite"));
            if (!QFileInfo(places).isFile())
                continue;
            const auto name = keys.find(QStringLiteral("Name"));
            // A profile without a Name key is shown by the last part of its folder's path.
            out.push_back({BrowserFamily::Firefox, QString::fromLatin1(family.browser),
                           name == keys.end() ? QFileInfo(folder).fileName() : name->second, places});
        }
    }
}

// The names "Local State" gives the profile folders.
std::map<QString, QString> chromiumProfileNames(const QDir& base)
{
    std::map<QString, QString> names;
    QFile file(base.filePath(QStringLiteral("Local State")));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    // Qt answers a missing key, a wrong type or broken JSON with an empty object, so the chain
    // needs no checks: the loop then finds nothing and the caller falls back to folder names.
    const QJsonObject cache = QJsonDocument::fromJson(file.readAll())
                                  .object()
                                  .value(QLatin1String("profile"))
                                  .toObject()
                                  .value(QLatin1String("info_cache"))
                                  .toObject();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        const QString name = it.value().toObject().value(QLatin1String("name")).toString();
        // An empty name is not recorded, so that the folder name is used instead.
        if (!name.isEmpty())
            names[it.key()] = name;
    }
    return names;
}

void findChromiumProfiles(const QDir& home, std::vector<BrowserProfile>& out)
{
    for (const FamilyFolder& family : kChromiumFolders) {
        const QDir base(home.filePath(QString::fromLatin1(family.folder)));
        if (!base.exists())
            continue;
        const std::map<QString, QString> names = chromiumProfileNames(base);
        // Every subfolder is tried, in name order; those that hold no "Bookmarks" file are not
        // profiles and drop out below.
        for (const QString& folder : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString bookmarks = QDir(base.filePath(folder)).filePath(QStringLiteral("Bookmarks"));
            if (!QFileInfo(bookmarks).isFile())
                continue;
            // The keys of "Local State" are the folder names themselves, such as "Profile 1".
            const auto name = names.find(folder);
            out.push_back({BrowserFamily::Chromium, QString::fromLatin1(family.browser),
                           name == names.end() ? folder : name->second, bookmarks});
        }
    }
}

} // namespace

std::vector<BrowserProfile> findBrowserProfiles(const QString& home)
{
    std::vector<BrowserProfile> out;
    // An empty path would make QDir mean the current folder, and the search would run there.
    if (home.isEmpty())
        return out;
    const QDir dir(home);
    findFirefoxProfiles(dir, out);
    findChromiumProfiles(dir, out);
    return out;
}

QString browserHome()
{
    // HOME set to an empty string is treated like an unset one.
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

} // namespace zendrel
