#include "gui/import/ImportOptionsWindow.h"

#include "engine/import/BrowserProfiles.h"
#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/HelpTextWindow.h"
#include "gui/common/OptionControls.h"
#include "gui/common/Resources.h"
#include "gui/desktop/SystemOpenFileDialog.h"
#include "gui/import/BrowserLoaderWindow.h"
#include "gui/import/ImportProgress.h"
#include "platform/HelpTextFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"
#include "store/Store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>

namespace zendrel {

using namespace OptionControls;

struct ImportOptionsWindow::OwnDesktop
{
    CurrentDirectory directory;
    SystemOpenFileDialog fileDialog;
};

namespace {

constexpr const char* kTypes[] = {ImportChoices::kHtmlDocument, ImportChoices::kCommaDelimited,
                                  ImportChoices::kAnyText};
constexpr const char* kMethods[] = {ImportChoices::kSelectedCategory, ImportChoices::kMakeBestGuess,
                                    ImportChoices::kAskForEach};

} // namespace

ImportOptionsWindow::ImportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         CategoryForms& categoryForms, Printer& printer,
                                         std::function<void(QWidget*, std::function<void()>)> favourites)
    : ImportOptionsWindow(store, positions, std::make_unique<OwnDesktop>(), categoryForms, printer,
                          std::move(favourites))
{
}

ImportOptionsWindow::ImportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         std::unique_ptr<OwnDesktop> own, CategoryForms& categoryForms,
                                         Printer& printer,
                                         std::function<void(QWidget*, std::function<void()>)> favourites)
    : m_store(store), m_positions(positions),
      m_own(std::move(own)), m_desktop{m_own->directory, m_own->fileDialog, categoryForms, printer,
                                       std::move(favourites)},
      m_choices(store, m_desktop.directory)
{
    build();
}

ImportOptionsWindow::ImportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         const ImportDesktop& desktop)
    : m_store(store), m_positions(positions), m_desktop(desktop), m_choices(store, m_desktop.directory)
{
    build();
}

ImportOptionsWindow::~ImportOptionsWindow()
{
    // As the controls go, the focus leaves the file name box: nothing is taken from them any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void ImportOptionsWindow::build()
{
    setWindowTitle(QStringLiteral("Import"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ExportIcon)));

    // Made in the order of the tab stops.
    auto* fileLabel = new QLabel(QStringLiteral("Import from &File:"), this);
    auto* intro = new QLabel(
        QStringLiteral("This option allows you to import from various documents into your Zendrel database."),
        this);
    intro->setWordWrap(true);
    m_fileName = new QComboBox(this);
    m_fileName->setEditable(true);
    m_fileName->setInsertPolicy(QComboBox::NoInsert);
    m_fileName->lineEdit()->setMaxLength(decltype(GlobalValues::ImportFileName)::width());
    m_fileName->setMinimumWidth(DialogUnits::width(*this, 155));
    m_fileName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_previousImports = new QStandardItemModel(this);
    auto* previousView = new QTreeView(m_fileName);
    previousView->setRootIsDecorated(false);
    previousView->setItemsExpandable(false);
    previousView->header()->setStretchLastSection(true);
    m_fileName->setModel(m_previousImports);
    m_fileName->setView(previousView);
    previousView->setHeaderHidden(false);
    fileLabel->setBuddy(m_fileName);
    m_browse = iconButton(QStringLiteral("&Browse"), QStyle::SP_DirOpenIcon, this);

    auto* typeBox = new QGroupBox(QStringLiteral("Import From"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    for (const char* type : kTypes) {
        auto* radio = new QRadioButton(QString::fromLatin1(type), typeBox);
        m_types << radio;
        typeLayout->addWidget(radio);
    }
    auto* methodBox = new QGroupBox(QStringLiteral("Category Determination Method"), this);
    auto* methodLayout = new QVBoxLayout(methodBox);
    for (const char* method : kMethods) {
        auto* radio = new QRadioButton(QString::fromLatin1(method), methodBox);
        m_methods << radio;
        methodLayout->addWidget(radio);
    }
    m_categoryPrompt = new QLabel(QStringLiteral("Category to Import:"), this);
    m_favourites = new QPushButton(QStringLiteral("Internet Explorer..."), this);
    m_favourites->setAutoDefault(false);
    m_favourites->setToolTip(QStringLiteral("Load the locations of your favourites folder"));
    m_browsers = new QPushButton(QStringLiteral("Web Browser&s..."), this);
    m_browsers->setAutoDefault(false);
    m_browsers->setToolTip(QStringLiteral("Load the bookmarks of your web browsers"));
    m_category = new QComboBox(this);
    m_category->setEditable(true);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->lineEdit()->setMaxLength(categoriesLayout().fields[CategoryField::Category].width);
    auto* names = new PagedListModel(m_store.categories().fileManager(), m_store.reporter(),
                                     {{{QStringLiteral("Category"), 120, 0, 0}, CategoryField::Category, 0}},
                                     m_category);
    // The flag is zero in every category the program stores, so the order falls to the records'
    // positions: the order in which they were stored.
    names->setFieldOrder(CategoryField::Flag, SortDirection::Ascending);
    names->setRowWindow(RowWindow::Growing);
    names->toStart();
    m_category->setModel(names);
    m_category->setMinimumWidth(DialogUnits::width(*this, 120));
    m_categoryPrompt->setBuddy(m_category);

    m_ok = iconButton(QStringLiteral("&OK"), QStyle::SP_DialogOkButton, this);
    m_cancel = iconButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this);
    m_help = iconButton(QStringLiteral("Help!"), QStyle::SP_DialogHelpButton, this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for a summary of three lines, so that the window does not change its size after a run.
    m_status->setMinimumHeight(3 * m_status->fontMetrics().lineSpacing());

    auto* layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 3);
    layout->addWidget(fileLabel, 1, 0);
    layout->addWidget(m_fileName, 1, 1);
    layout->addWidget(m_browse, 1, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(typeBox, 1);
    choices->addWidget(methodBox, 1);
    layout->addLayout(choices, 2, 0, 1, 3);
    auto* category = new QHBoxLayout;
    category->addWidget(m_favourites);
    category->addWidget(m_browsers);
    category->addStretch();
    category->addWidget(m_categoryPrompt);
    category->addWidget(m_category);
    layout->addLayout(category, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_cancel, m_help}) {
        button->setMinimumWidth(DialogUnits::width(*this, 49));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->addWidget(m_status, 5, 0, 1, 3);
    layout->setRowStretch(2, 1);

    setTabOrder(m_fileName, m_browse);
    setTabOrder(m_browse, m_types.first());
    setTabOrder(m_types.last(), m_methods.first());
    setTabOrder(m_methods.last(), m_favourites);
    setTabOrder(m_favourites, m_browsers);
    setTabOrder(m_browsers, m_category);
    setTabOrder(m_category, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_help);

    showChoices();
    for (QWidget* w : {static_cast<QWidget*>(m_categoryPrompt), static_cast<QWidget*>(m_category)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    resize(DialogUnits::size(*this, 300, 190).expandedTo(sizeHint()));

    connect(m_fileName->lineEdit(), &QLineEdit::editingFinished, this, &ImportOptionsWindow::acceptFileName);
    connect(m_fileName, &QComboBox::activated, this, &ImportOptionsWindow::acceptFileName);
    connect(m_browse, &QPushButton::clicked, this, &ImportOptionsWindow::browse);
    for (QAbstractButton* radio : m_types + m_methods)
        connect(radio, &QAbstractButton::toggled, this, &ImportOptionsWindow::takeChoices);
    connect(m_category, &QComboBox::editTextChanged, this, &ImportOptionsWindow::takeChoices);
    connect(m_favourites, &QPushButton::clicked, this, &ImportOptionsWindow::loadFavourites);
    connect(m_browsers, &QPushButton::clicked, this, &ImportOptionsWindow::loadBrowsers);
    connect(m_ok, &QPushButton::clicked, this, &ImportOptionsWindow::startImport);
    connect(m_cancel, &QPushButton::clicked, this, &ImportOptionsWindow::close);
    connect(m_help, &QPushButton::clicked, this, &ImportOptionsWindow::showHelp);
}

void ImportOptionsWindow::showChoices()
{
    m_showing = true;
    const GlobalValues& g = m_store.globals();
    showPreviousImports();
    m_fileName->setEditText(g.ImportFileName);
    checkRadioFor(m_types, withoutTrailingBlanks(g.ImportType));
    checkRadioFor(m_methods, withoutTrailingBlanks(g.ImportCategoryMethod));
    m_category->setEditText(m_store.buffers().CAT.category);
    m_showing = false;
    updateCategoryControls();
}

void ImportOptionsWindow::showPreviousImports()
{
    const QString shown = m_fileName->currentText();
    m_previousImports->clear();
    m_previousImports->setHorizontalHeaderLabels({QStringLiteral("Previously Imported Files")});
    for (const QString& name : m_choices.previousImports())
        m_previousImports->appendRow(new QStandardItem(name));
    m_fileName->setEditText(shown);
}

void ImportOptionsWindow::takeChoices()
{
    if (m_showing)
        return;
    GlobalValues& g = m_store.globals();
    if (const std::optional<QString> type = checkedValue(m_types))
        g.ImportType = *type;
    if (const std::optional<QString> method = checkedValue(m_methods))
        g.ImportCategoryMethod = *method;
    m_store.buffers().CAT.category =
        cutToWidth(m_category->currentText(), categoriesLayout().fields[CategoryField::Category].width);
    updateCategoryControls();
}

void ImportOptionsWindow::updateCategoryControls()
{
    const bool shown = m_store.globals().ImportCategoryMethod.text().startsWith(QLatin1Char('S'));
    m_categoryPrompt->setVisible(shown);
    m_category->setVisible(shown);
}

void ImportOptionsWindow::acceptFileName()
{
    m_store.globals().ImportFileName = m_fileName->currentText();
}

void ImportOptionsWindow::browse()
{
    m_desktop.fileDialog.choose(this, QStringLiteral("Choose a File"),
                                {QStringLiteral("All Files (*.*)"), QStringLiteral("HTML files (*.htm)"),
                                 QStringLiteral("ASCII files (*.txt)")},
                                [this](const QString& chosen) {
                                    m_store.globals().ImportFileName = chosen;
                                    m_fileName->setEditText(m_store.globals().ImportFileName);
                                    m_choices.restoreDirectory();
                                });
}

void ImportOptionsWindow::startImport()
{
    acceptFileName();
    takeChoices();
    if (m_choices.prepareRun(QDateTime::currentDateTime()) == ImportChoices::RunStart::NameMissing) {
        m_fileName->setFocus();
        m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Information Required"),
                                                 QStringLiteral("You must enter an Import file name."));
        return;
    }
    showPreviousImports();
    m_fileName->setEditText(m_store.globals().ImportFileName);
    m_status->clear();
    auto* progress = new ImportProgress(m_store, m_positions, m_desktop.categoryForms, this);
    connect(progress, &ImportProgress::progressFinished, this, &ImportOptionsWindow::runFinished,
            Qt::QueuedConnection);
    progress->start();
}

void ImportOptionsWindow::runFinished(ImportResult result, const ImportSummary& summary)
{
    showChoices();
    switch (result) {
    case ImportResult::Completed:
        m_status->setText(QStringLiteral("Import complete. ") + summary.text());
        break;
    case ImportResult::Cancelled:
        m_status->setText(QStringLiteral("Import cancelled. ") + summary.text());
        break;
    case ImportResult::NotFound:
    case ImportResult::NotStarted:
    case ImportResult::CategoryMissing:
        m_status->setText(QStringLiteral("Nothing was imported."));
        break;
    }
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
    auto* window = new BrowserLoaderWindow(m_store, m_positions, browserHome(), this);
    window->start();
}

void ImportOptionsWindow::showHelp()
{
    m_choices.restoreDirectory();
    auto* help = new HelpTextWindow(m_store, m_positions, m_desktop.printer, HelpText::importHelp(),
                                    HelpTextFile::searchFolders(m_choices.rememberedDirectory()), this);
    connect(help, &HelpTextWindow::finished, this, &ImportOptionsWindow::showChoices);
    help->start();
}

} // namespace zendrel
