/*
 * Carries the import choices between the settings file, the window and a run. They are held as the
 * texts the window spells and become types and methods only in runOptions(). prepareRun() belongs
 * before each run: it puts back the directory, which a relative file name depends on, and saves
 * the choices.
 */
#include "engine/import/ImportChoices.h"

#include "platform/SettingsLocation.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

namespace zendrel {

namespace {

const QString kSection = QStringLiteral("Import");

} // namespace

// The store and the directory are held by reference, so both must outlive this object.
ImportChoices::ImportChoices(Store& store, CurrentDirectory& directory)
    : m_store(store), m_directory(directory), m_ini(settingsFile(QLatin1String(kProgramSettingsFile))),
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
    ImportSettings& c = m_settings;
    c.fileName = m_ini.value(kSection, QStringLiteral("Name"), c.fileName);
    c.type = m_ini.value(kSection, QStringLiteral("Type"), c.type);
    c.categoryMethod = m_ini.value(kSection, QStringLiteral("Categories"), c.categoryMethod);
    // Goes through the setter, so a name from the settings file is cut to the field's width like
    // one from the window.
    setSelectedCategory(m_ini.value(kSection, QStringLiteral("Category"), m_selectedCategory));
    if (isBlank(c.type))
        c.type = QString::fromLatin1(kHtmlDocument);
    if (isBlank(c.categoryMethod))
        c.categoryMethod = QString::fromLatin1(kMakeBestGuess);
}

void ImportChoices::writeSettings()
{
    const ImportSettings& c = m_settings;
    m_ini.setValue(kSection, QStringLiteral("Name"), withoutTrailingBlanks(c.fileName));
    m_ini.setValue(kSection, QStringLiteral("Type"), withoutTrailingBlanks(c.type));
    m_ini.setValue(kSection, QStringLiteral("Categories"), withoutTrailingBlanks(c.categoryMethod));
    m_ini.setValue(kSection, QStringLiteral("Category"), withoutTrailingBlanks(m_selectedCategory));
}

ImportOptions ImportChoices::runOptions() const
{
    ImportOptions options;
    options.fileName = m_settings.fileName;
    options.type = importTypeNamed(m_settings.type);
    options.categoryMethod = categoryMethodNamed(m_settings.categoryMethod);
    options.selectedCategory = m_selectedCategory;
    return options;
}

void ImportChoices::setSelectedCategory(const QString& category)
{
    // The width is that of the Categories field itself: a longer name could match no stored
    // category.
    m_selectedCategory = cutToWidth(category, categoriesLayout().fields[CategoryField::Category].width);
}

void ImportChoices::restoreDirectory()
{
    m_directory.setCurrent(m_rememberedDirectory);
}

ImportChoices::RunStart ImportChoices::prepareRun(const QDateTime& now)
{
    // Done first, so the directory is put back even when the name turns out to be missing.
    restoreDirectory();
    const QString fileName = withoutTrailingBlanks(m_settings.fileName);
    if (fileName.isEmpty())
        return RunStart::NameMissing;
    // Recorded and saved before the run, so a run that fails still leaves its name and choices
    // behind.
    m_history.record(fileName, now);
    writeSettings();
    return RunStart::Ready;
}

} // namespace zendrel
