/*
 * Carries the export window's choices between the settings file, the window and a run. The
 * constructor loads them, the window changes them in place through settings(), and prepareRun()
 * writes them back before a run, whose options runOptions() makes from the same values. The
 * selected category lives beside the other settings and not in them, so reading, writing and
 * runOptions() each handle it separately.
 */
#include "engine/export/ExportChoices.h"

#include "platform/SettingsLocation.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QDir>

namespace zendrel {

namespace {

const QString kSection = QStringLiteral("Export");

// A byte read from the settings: its number, 0 when it is none.
quint8 byteValue(const QString& text)
{
    return quint8(text.trimmed().toInt());
}

// Any number but 0 is written as 1: a stored 2 is read as 2 and goes back as 1 at the next
// writeSettings().
QString flag(quint8 value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The directory is noted here, while it is still the one the window was opened in;
// restoreDirectory() has no other source for it. The Categories file opened here is closed by the
// destructor, so the two calls must stay a pair.
ExportChoices::ExportChoices(Store& store, CurrentDirectory& directory)
    : m_store(store), m_directory(directory), m_ini(settingsFile(QLatin1String(kProgramSettingsFile))),
      m_history(store, FileHistory::kExport), m_rememberedDirectory(directory.current())
{
    m_store.categories().open();
    readSettings();
}

ExportChoices::~ExportChoices()
{
    m_store.categories().close();
}

QString ExportChoices::completedFileName(const QString& typed, const QString& exportType, NameCase nameCase)
{
    const QString name = withoutTrailingBlanks(typed);
    // A name returned here also keeps its letter case; only a name that gets an extension is put
    // in lower case.
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return name;
    const QString completed = name + (exportType.startsWith(QLatin1Char('H')) ? QStringLiteral(".htm")
                                      : exportType == QLatin1String("XBEL")   ? QStringLiteral(".xbel")
                                                                              : QStringLiteral(".txt"));
    if (nameCase == NameCase::WholeName)
        return completed.toLower();
    // Without a folder lastIndexOf() gives -1, so folderEnd is 0 and the whole name is lowered.
    // With "/" as the separator, "Docs/Links.txt" has folderEnd 5 and becomes "Docs/links.txt".
    const qsizetype folderEnd = completed.lastIndexOf(QDir::separator()) + 1;
    return completed.left(folderEnd) + completed.mid(folderEnd).toLower();
}

void ExportChoices::readSettings()
{
    ExportSettings& c = m_settings;
    c.fileName = m_ini.value(kSection, QStringLiteral("Name"), c.fileName);
    c.type = m_ini.value(kSection, QStringLiteral("Type"), c.type);
    c.categories = m_ini.value(kSection, QStringLiteral("Categories"), c.categories);
    // Goes through the setter, so that a category from the settings file is cut to width like one
    // chosen in the window.
    setSelectedCategory(m_ini.value(kSection, QStringLiteral("Category"), m_selectedCategory));
    c.siteInfo = byteValue(m_ini.value(kSection, QStringLiteral("SiteInfo"), QString::number(c.siteInfo)));
    c.ratings = byteValue(m_ini.value(kSection, QStringLiteral("Ratings"), QString::number(c.ratings)));
    c.order = m_ini.value(kSection, QStringLiteral("Order"), c.order);
    if (isBlank(c.order))
        c.order = QStringLiteral("Location");
}

// The limit is the width of the category field in the Categories file, so the choice is never
// longer than a category stored there.
void ExportChoices::setSelectedCategory(const QString& category)
{
    m_selectedCategory = cutToWidth(category, categoriesLayout().fields[CategoryField::Category].width);
}

void ExportChoices::writeSettings()
{
    const ExportSettings& c = m_settings;
    m_ini.setValue(kSection, QStringLiteral("Name"), withoutTrailingBlanks(c.fileName));
    m_ini.setValue(kSection, QStringLiteral("Type"), withoutTrailingBlanks(c.type));
    m_ini.setValue(kSection, QStringLiteral("Categories"), withoutTrailingBlanks(c.categories));
    m_ini.setValue(kSection, QStringLiteral("Category"), withoutTrailingBlanks(m_selectedCategory));
    m_ini.setValue(kSection, QStringLiteral("SiteInfo"), flag(c.siteInfo));
    m_ini.setValue(kSection, QStringLiteral("Ratings"), flag(c.ratings));
    m_ini.setValue(kSection, QStringLiteral("Order"), withoutTrailingBlanks(c.order));
}

ExportOptions ExportChoices::runOptions(FrameBodyTags frameBodyTags) const
{
    return ExportOptions::fromSettings(m_settings, m_selectedCategory, frameBodyTags);
}

void ExportChoices::restoreDirectory()
{
    m_directory.setCurrent(m_rememberedDirectory);
}

// The directory is restored even when the name turns out to be blank, but History and the settings
// file are then left alone. Both are written before the run begins, so they keep the choices
// however the run ends.
ExportChoices::RunStart ExportChoices::prepareRun(const QDateTime& now)
{
    restoreDirectory();
    const QString fileName = withoutTrailingBlanks(m_settings.fileName);
    if (fileName.isEmpty())
        return RunStart::NameMissing;
    m_history.record(fileName, now);
    writeSettings();
    return RunStart::Ready;
}

} // namespace zendrel
