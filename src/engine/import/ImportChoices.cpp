#include "engine/import/ImportChoices.h"

#include "platform/SettingsLocation.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel {

namespace {

const QString kSection = QStringLiteral("Import");

} // namespace

ImportChoices::ImportChoices(Store& store, CurrentDirectory& directory)
    : m_store(store), m_directory(directory), m_settings(settingsFile(QLatin1String(kProgramSettingsFile))),
      m_history(store, FileHistory::kImport), m_rememberedDirectory(directory.current())
{
    m_store.categories().open();
    readSettings();
}

ImportChoices::~ImportChoices()
{
    m_store.categories().close();
}

void ImportChoices::readSettings()
{
    GlobalValues& g = m_store.globals();
    g.ImportFileName = m_settings.value(kSection, QStringLiteral("Name"), g.ImportFileName);
    g.ImportType = m_settings.value(kSection, QStringLiteral("Type"), g.ImportType);
    g.ImportCategoryMethod = m_settings.value(kSection, QStringLiteral("Categories"), g.ImportCategoryMethod);
    setSelectedCategory(m_settings.value(kSection, QStringLiteral("Category"), m_selectedCategory));
    if (isBlank(g.ImportType))
        g.ImportType = QString::fromLatin1(kHtmlDocument);
    if (isBlank(g.ImportCategoryMethod))
        g.ImportCategoryMethod = QString::fromLatin1(kMakeBestGuess);
}

void ImportChoices::writeSettings()
{
    const GlobalValues& g = m_store.globals();
    m_settings.setValue(kSection, QStringLiteral("Name"), withoutTrailingBlanks(g.ImportFileName));
    m_settings.setValue(kSection, QStringLiteral("Type"), withoutTrailingBlanks(g.ImportType));
    m_settings.setValue(kSection, QStringLiteral("Categories"),
                        withoutTrailingBlanks(g.ImportCategoryMethod));
    m_settings.setValue(kSection, QStringLiteral("Category"), withoutTrailingBlanks(m_selectedCategory));
}

void ImportChoices::setSelectedCategory(const QString& category)
{
    m_selectedCategory = cutToWidth(category, categoriesLayout().fields[CategoryField::Category].width);
}

void ImportChoices::restoreDirectory()
{
    m_directory.setCurrent(m_rememberedDirectory);
}

ImportChoices::RunStart ImportChoices::prepareRun(const QDateTime& now)
{
    restoreDirectory();
    GlobalValues& g = m_store.globals();
    const QString fileName = withoutTrailingBlanks(g.ImportFileName);
    if (fileName.isEmpty())
        return RunStart::NameMissing;
    m_history.record(fileName, now);
    g.WorkFileName = g.ImportFileName;
    writeSettings();
    return RunStart::Ready;
}

} // namespace zendrel
