#include "gui/import/ImportOptionsWindow.h"

#include "engine/import/BrowserProfiles.h"
#include "gui/common/HelpTextWindow.h"
#include "gui/common/OptionControls.h"
#include "gui/common/RunResultLine.h"
#include "gui/import/BrowserLoaderWindow.h"
#include "gui/import/ImportProgress.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace zendrel {

using namespace OptionControls;

namespace {

// The fourth has a letter of its own: no other control of the window uses D.
constexpr const char* kTypes[] = {ImportChoices::kHtmlDocument, ImportChoices::kCommaDelimited,
                                  ImportChoices::kAnyText, "Other (&Detected)"};
constexpr const char* kMethods[] = {ImportChoices::kSelectedCategory, ImportChoices::kMakeBestGuess,
                                    ImportChoices::kAskForEach};

} // namespace

ImportOptionsWindow::ImportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         const ImportDesktop& desktop)
    : OptionsWindow(store, positions, desktop.fileDialog, desktop.printer), m_desktop(desktop),
      m_choices(store, m_desktop.directory)
{
    build();
}

void ImportOptionsWindow::build()
{
    // Made in the order of the tab stops.
    top({QStringLiteral("Import"),
         QStringLiteral(
             "This option allows you to import from various documents into your Zendrel database."),
         IntroLines::Wrapped, QStringLiteral("Import from &File:"), kImportFileNameWidth});
    QGroupBox* typeBox = buildRadioBox(QStringLiteral("Import From"), kTypes, m_types);
    QGroupBox* methodBox =
        buildRadioBox(QStringLiteral("Category Determination Method"), kMethods, m_methods);
    QLabel* prompt = makeCategoryPrompt(QStringLiteral("Category to Import:"), this);
    m_favourites = makeLoaderButton(QStringLiteral("Internet Explorer..."),
                                    QStringLiteral("Load the locations of your favourites folder"));
    m_browsers = makeLoaderButton(QStringLiteral("Web Browser&s..."),
                                  QStringLiteral("Load the bookmarks of your web browsers"));
    QComboBox* category = makeCategoryBox(120, this);
    buttons();
    m_status = makeStatusLine();

    auto* choices = new QHBoxLayout;
    choices->addWidget(typeBox, 1);
    choices->addWidget(methodBox, 1);
    addChoices(choices);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(m_favourites);
    categoryRow->addWidget(m_browsers);
    categoryRow->addStretch();
    categoryRow->addWidget(prompt);
    categoryRow->addWidget(category);
    rows()->addLayout(categoryRow, 3, 0, 1, 3);
    addButtonRow(4);
    rows()->addWidget(m_status, 5, 0, 1, 3);
    orderTabStops();
    finishBuild(300, 190);

    for (QAbstractButton* radio : m_types + m_methods)
        connect(radio, &QAbstractButton::toggled, this, &ImportOptionsWindow::takeChoices);
    connect(m_favourites, &QPushButton::clicked, this, &ImportOptionsWindow::loadFavourites);
    connect(m_browsers, &QPushButton::clicked, this, &ImportOptionsWindow::loadBrowsers);
}

QGroupBox* ImportOptionsWindow::buildRadioBox(const QString& title, std::span<const char* const> values,
                                              QList<QAbstractButton*>& radios)
{
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    for (const char* value : values) {
        auto* radio = new QRadioButton(QString::fromLatin1(value), box);
        radios << radio;
        layout->addWidget(radio);
    }
    return box;
}

QPushButton* ImportOptionsWindow::makeLoaderButton(const QString& text, const QString& tip)
{
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

QLabel* ImportOptionsWindow::makeStatusLine()
{
    auto* status = new QLabel(this);
    status->setAccessibleName(QStringLiteral("Import result"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for a summary of three lines, so that the window does not change its size after a run.
    status->setMinimumHeight(3 * status->fontMetrics().lineSpacing());
    return status;
}

void ImportOptionsWindow::orderTabStops()
{
    setTabOrder(fileNameBox(), browseButton());
    setTabOrder(browseButton(), m_types.first());
    setTabOrder(m_types.last(), m_methods.first());
    setTabOrder(m_methods.last(), m_favourites);
    setTabOrder(m_favourites, m_browsers);
    setTabOrder(m_browsers, categoryBox());
    setTabOrder(categoryBox(), okButton());
    setTabOrder(okButton(), cancelButton());
    setTabOrder(cancelButton(), helpButton());
}

void ImportOptionsWindow::showChoices()
{
    m_showing = true;
    const ImportSettings& c = m_choices.settings();
    showPreviousImports();
    fileNameBox()->setEditText(c.fileName);
    checkRadioFor(m_types, withoutTrailingBlanks(c.type));
    checkRadioFor(m_methods, withoutTrailingBlanks(c.categoryMethod));
    categoryBox()->setEditText(m_choices.selectedCategory());
    m_showing = false;
    updateCategoryControls();
}

void ImportOptionsWindow::showPreviousImports()
{
    showFileHistory(QStringLiteral("Previously Imported Files"), m_choices.previousImports());
}

void ImportOptionsWindow::takeChoices()
{
    if (m_showing)
        return;
    ImportSettings& c = m_choices.settings();
    if (const std::optional<QString> type = checkedValue(m_types))
        c.type = *type;
    if (const std::optional<QString> method = checkedValue(m_methods))
        c.categoryMethod = *method;
    m_choices.setSelectedCategory(categoryBox()->currentText());
    updateCategoryControls();
}

void ImportOptionsWindow::updateCategoryControls()
{
    showCategoryControls(m_choices.settings().categoryMethod.text().startsWith(QLatin1Char('S')));
}

void ImportOptionsWindow::acceptFileName()
{
    m_choices.settings().fileName = fileNameBox()->currentText();
}

void ImportOptionsWindow::browse()
{
    chooseFile({QStringLiteral("All Files (*.*)"), QStringLiteral("HTML files (*.htm *.html)"),
                QStringLiteral("JSON bookmark backups and exports (*.json *.jsonlz4)"),
                QStringLiteral("XBEL bookmark files (*.xbel)"),
                QStringLiteral("Comma-delimited files (*.csv)"), QStringLiteral("ASCII files (*.txt)")},
               [this](const QString& chosen) {
                   m_choices.settings().fileName = chosen;
                   fileNameBox()->setEditText(m_choices.settings().fileName);
                   m_choices.restoreDirectory();
               });
}

void ImportOptionsWindow::startRun()
{
    acceptFileName();
    takeChoices();
    if (m_choices.prepareRun(QDateTime::currentDateTime()) == ImportChoices::RunStart::NameMissing) {
        fileNameBox()->setFocus();
        m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Information Required"),
                                                 QStringLiteral("You must enter an Import file name."));
        return;
    }
    showPreviousImports();
    fileNameBox()->setEditText(m_choices.settings().fileName);
    m_status->clear();
    auto* progress =
        new ImportProgress(m_store, m_positions, m_desktop.categoryForms, m_choices.runOptions(), this);
    connect(progress, &ImportProgress::progressFinished, this, &ImportOptionsWindow::runFinished,
            Qt::QueuedConnection);
    progress->start();
}

void ImportOptionsWindow::runFinished(ImportResult result, const ImportSummary& summary)
{
    showChoices();
    QString text;
    switch (result) {
    case ImportResult::Completed:
        text = QStringLiteral("Import complete. ") + summary.text();
        break;
    case ImportResult::Cancelled:
        text = QStringLiteral("Import cancelled. ") + summary.text();
        break;
    case ImportResult::WriteFailed:
        text = QStringLiteral("Import stopped. ") + summary.text();
        break;
    case ImportResult::NotFound:
    case ImportResult::NotStarted:
    case ImportResult::CategoryMissing:
        text = QStringLiteral("Nothing was imported.");
        break;
    }
    showRunResult(*m_status, text, windowTitle(), m_store.reporter().messageService());
    emit importFinished(result);
}

void ImportOptionsWindow::loadFavourites()
{
    if (!m_desktop.favourites) {
        MessageArgs args;
        args.message = QLatin1String(Procedure::ReadFavorites);
        m_store.reporter().report(Message::ProcedureNotDefined, args);
        return;
    }
    m_desktop.favourites(this, [this] { close(); });
}

void ImportOptionsWindow::loadBrowsers()
{
    // Nothing is connected to the loader: unlike after the favourites, this window stays open and
    // its controls are not filled again.
    auto* window = new BrowserLoaderWindow(m_store, m_positions, browserHome(), this);
    window->start();
}

void ImportOptionsWindow::showHelp()
{
    m_choices.restoreDirectory();
    showHelpText(HelpText::importHelp(), m_choices.rememberedDirectory());
}

} // namespace zendrel
