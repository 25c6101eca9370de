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

QString flag(quint8 value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ExportChoices::ExportChoices(Store& store, CurrentDirectory& directory)
    : m_store(store), m_directory(directory), m_settings(settingsFile(QLatin1String(kProgramSettingsFile))),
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
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return name;
    const QString completed =
        name + (exportType.startsWith(QLatin1Char('H')) ? QStringLiteral(".htm") : QStringLiteral(".txt"));
    if (nameCase == NameCase::WholeName)
        return completed.toLower();
    const qsizetype folderEnd = completed.lastIndexOf(QDir::separator()) + 1;
    return completed.left(folderEnd) + completed.mid(folderEnd).toLower();
}

void ExportChoices::readSettings()
{
    GlobalValues& g = m_store.globals();
    g.ExportFileName = m_settings.value(kSection, QStringLiteral("Name"), g.ExportFileName);
    g.ExportType = m_settings.value(kSection, QStringLiteral("Type"), g.ExportType);
    g.ExportCategories = m_settings.value(kSection, QStringLiteral("Categories"), g.ExportCategories);
    setSelectedCategory(m_settings.value(kSection, QStringLiteral("Category"), m_selectedCategory));
    g.ExportSiteInfo =
        byteValue(m_settings.value(kSection, QStringLiteral("SiteInfo"), QString::number(g.ExportSiteInfo)));
    g.ExportRatings =
        byteValue(m_settings.value(kSection, QStringLiteral("Ratings"), QString::number(g.ExportRatings)));
    g.ExportOrder = m_settings.value(kSection, QStringLiteral("Order"), g.ExportOrder);
    if (isBlank(g.ExportOrder))
        g.ExportOrder = QStringLiteral("Location");
}

void ExportChoices::setSelectedCategory(const QString& category)
{
    m_selectedCategory = cutToWidth(category, categoriesLayout().fields[CategoryField::Category].width);
}

void ExportChoices::writeSettings()
{
    const GlobalValues& g = m_store.globals();
    m_settings.setValue(kSection, QStringLiteral("Name"), withoutTrailingBlanks(g.ExportFileName));
    m_settings.setValue(kSection, QStringLiteral("Type"), withoutTrailingBlanks(g.ExportType));
    m_settings.setValue(kSection, QStringLiteral("Categories"), withoutTrailingBlanks(g.ExportCategories));
    m_settings.setValue(kSection, QStringLiteral("Category"), withoutTrailingBlanks(m_selectedCategory));
    m_settings.setValue(kSection, QStringLiteral("SiteInfo"), flag(g.ExportSiteInfo));
    m_settings.setValue(kSection, QStringLiteral("Ratings"), flag(g.ExportRatings));
    m_settings.setValue(kSection, QStringLiteral("Order"), withoutTrailingBlanks(g.ExportOrder));
}

void ExportChoices::restoreDirectory()
{
    m_directory.setCurrent(m_rememberedDirectory);
}

ExportChoices::RunStart ExportChoices::prepareRun(const QDateTime& now)
{
    restoreDirectory();
    GlobalValues& g = m_store.globals();
    const QString fileName = withoutTrailingBlanks(g.ExportFileName);
    if (fileName.isEmpty())
        return RunStart::NameMissing;
    m_history.record(fileName, now);
    g.WorkFileName = g.ExportFileName;
    writeSettings();
    return RunStart::Ready;
}

} // namespace zendrel
