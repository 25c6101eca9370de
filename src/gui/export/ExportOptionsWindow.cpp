#include "gui/export/ExportOptionsWindow.h"

#include "engine/lists/PagedListModel.h"
#include "engine/locations/DesktopLaunch.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/HelpTextWindow.h"
#include "gui/common/OptionControls.h"
#include "gui/common/Resources.h"
#include "gui/desktop/DesktopShell.h"
#include "gui/desktop/OverrideWaitCursor.h"
#include "gui/desktop/SystemOpenFileDialog.h"
#include "gui/export/ExportProgress.h"
#include "platform/HelpTextFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCheckBox>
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

#include <algorithm>
#include <optional>

namespace zendrel {

using namespace OptionControls;

struct ExportOptionsWindow::OwnDesktop
{
    DesktopShell shell;
    OverrideWaitCursor cursor;
    CurrentDirectory directory;
    SystemOpenFileDialog fileDialog;
};

namespace {

const QString kAll = QStringLiteral("All");

constexpr ExportType kTypes[] = {ExportType::HtmlTable, ExportType::HtmlSimple,     ExportType::HtmlFrame,
                                 ExportType::Ascii,     ExportType::CommaDelimited, ExportType::BookmarkFile};

// The radio's text; without its ampersand it is the value the radio stands for.
QString typeText(ExportType type)
{
    switch (type) {
    case ExportType::HtmlTable:
        return QStringLiteral("HTML - &Table");
    case ExportType::HtmlSimple:
        return QStringLiteral("&HTML - Simple");
    case ExportType::HtmlFrame:
        return QStringLiteral("HTML - &Frame");
    case ExportType::Ascii:
        return QStringLiteral("&ASCII");
    case ExportType::CommaDelimited:
        return QStringLiteral("Comma-&Delimited");
    case ExportType::BookmarkFile:
        return QStringLiteral("Boo&kmark File");
    case ExportType::Unknown:
        break;
    }
    return QString();
}

} // namespace

ExportOptionsWindow::ExportOptionsWindow(Store& store, WindowPositionStore& positions, Printer& printer,
                                         std::function<void()> endProgram)
    : ExportOptionsWindow(store, positions, std::make_unique<OwnDesktop>(), printer, std::move(endProgram))
{
}

ExportOptionsWindow::ExportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         std::unique_ptr<OwnDesktop> own, Printer& printer,
                                         std::function<void()> endProgram)
    : m_store(store), m_positions(positions),
      m_own(std::move(own)), m_desktop{m_own->shell, m_own->cursor, m_own->directory, m_own->fileDialog,
                                       printer},
      m_endProgram(std::move(endProgram)), m_choices(store, m_desktop.directory)
{
    build();
}

ExportOptionsWindow::ExportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         const ExportDesktop& desktop, std::function<void()> endProgram)
    : m_store(store), m_positions(positions), m_desktop(desktop), m_endProgram(std::move(endProgram)),
      m_choices(store, m_desktop.directory)
{
    build();
}

ExportOptionsWindow::~ExportOptionsWindow()
{
    // As the controls go, the focus leaves the file name box: nothing is taken from them any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void ExportOptionsWindow::build()
{
    setWindowTitle(QStringLiteral("Export"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ExportIcon)));

    // Made in the order of the tab stops.
    auto* fileLabel = new QLabel(QStringLiteral("E&xport to File:"), this);
    auto* intro = new QLabel(
        QStringLiteral("This option allows you to export your Zendrel database to a text or HTML file."),
        this);
    m_fileName = new QComboBox(this);
    m_fileName->setEditable(true);
    m_fileName->setInsertPolicy(QComboBox::NoInsert);
    m_fileName->lineEdit()->setMaxLength(decltype(GlobalValues::ExportFileName)::width());
    m_fileName->setMinimumWidth(DialogUnits::width(*this, 155));
    m_fileName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_previousExports = new QStandardItemModel(this);
    auto* previousView = new QTreeView(m_fileName);
    previousView->setRootIsDecorated(false);
    previousView->setItemsExpandable(false);
    previousView->header()->setStretchLastSection(true);
    m_fileName->setModel(m_previousExports);
    m_fileName->setView(previousView);
    previousView->setHeaderHidden(false);
    fileLabel->setBuddy(m_fileName);
    m_browse = iconButton(QStringLiteral("&Browse"), QStyle::SP_DirOpenIcon, this);

    auto* typeBox = new QGroupBox(QStringLiteral("&Export Type"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    for (ExportType type : kTypes) {
        auto* radio = new QRadioButton(typeText(type), typeBox);
        if (type == ExportType::HtmlFrame)
            radio->setToolTip(QStringLiteral(
                "Creates a set of HTML files with frames and alternative for non-frame capable browsers"));
        m_types << radio;
        typeLayout->addWidget(radio);
    }

    auto* categoriesBox = new QGroupBox(QStringLiteral("Export &Categories"), this);
    auto* categoryChoices = new QVBoxLayout(categoriesBox);
    m_all = new QRadioButton(QStringLiteral("&All"), categoriesBox);
    m_selected = new QRadioButton(QStringLiteral("&Selected"), categoriesBox);
    m_categories = {m_all, m_selected};
    m_categoryPrompt = new QLabel(QStringLiteral("Category to Ex&port:"), categoriesBox);
    m_category = new QComboBox(categoriesBox);
    m_category->setEditable(true);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->lineEdit()->setMaxLength(categoriesLayout().fields[CategoryField::Category].width);
    auto* names = new PagedListModel(m_store.categories().fileManager(), m_store.reporter(),
                                     {{{QStringLiteral("Category"), 114, 0, 0}, CategoryField::Category, 0}},
                                     m_category);
    // The flag is zero in every category the program stores, so the order falls to the records'
    // positions: the order in which they were stored.
    names->setFieldOrder(CategoryField::Flag, SortDirection::Ascending);
    names->setRowWindow(RowWindow::Growing);
    names->toStart();
    m_category->setModel(names);
    m_category->setMinimumWidth(DialogUnits::width(*this, 114));
    m_categoryPrompt->setBuddy(m_category);
    categoryChoices->addWidget(m_all);
    categoryChoices->addWidget(m_selected);
    categoryChoices->addWidget(m_categoryPrompt);
    categoryChoices->addWidget(m_category);
    categoryChoices->addStretch();

    auto* orderBox = new QGroupBox(QStringLiteral("Export O&rder"), this);
    orderBox->setToolTip(QStringLiteral("Sort within category by location or description"));
    auto* orderLayout = new QHBoxLayout(orderBox);
    m_locationOrder = new QRadioButton(QStringLiteral("Location"), orderBox);
    m_descriptionOrder = new QRadioButton(QStringLiteral("Description"), orderBox);
    m_orders = {m_locationOrder, m_descriptionOrder};
    orderLayout->addStretch(1);
    orderLayout->addWidget(m_locationOrder, 2);
    orderLayout->addWidget(m_descriptionOrder, 2);

    auto* additionalBox = new QGroupBox(QStringLiteral("Additional Information to Export"), this);
    auto* additionalLayout = new QHBoxLayout(additionalBox);
    m_siteInfo = new QCheckBox(QStringLiteral("Export Site Info"), additionalBox);
    m_ratings = new QCheckBox(QStringLiteral("Export Rating"), additionalBox);
    additionalLayout->addStretch(1);
    additionalLayout->addWidget(m_siteInfo, 2);
    additionalLayout->addWidget(m_ratings, 2);

    m_ok = iconButton(QStringLiteral("&OK"), QStyle::SP_DialogOkButton, this);
    m_cancel = iconButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this);
    m_help = iconButton(QStringLiteral("Help!"), QStyle::SP_DialogHelpButton, this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(intro, 0, 0, 1, 3);
    layout->addWidget(fileLabel, 1, 0);
    layout->addWidget(m_fileName, 1, 1);
    layout->addWidget(m_browse, 1, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(typeBox, 109);
    choices->addWidget(categoriesBox, 136);
    layout->addLayout(choices, 2, 0, 1, 3);
    layout->addWidget(orderBox, 3, 0, 1, 3);
    layout->addWidget(additionalBox, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_cancel, m_help}) {
        button->setMinimumWidth(DialogUnits::width(*this, 49));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 5, 0, 1, 3);
    layout->setRowStretch(2, 1);

    showChoices();
    // The category controls keep their place in the layout while hidden.
    for (QWidget* w : {static_cast<QWidget*>(m_categoryPrompt), static_cast<QWidget*>(m_category)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    resize(DialogUnits::size(*this, 286, 200).expandedTo(sizeHint()));

    connect(m_fileName->lineEdit(), &QLineEdit::editingFinished, this, &ExportOptionsWindow::acceptFileName);
    connect(m_fileName, &QComboBox::activated, this, &ExportOptionsWindow::acceptFileName);
    connect(m_browse, &QPushButton::clicked, this, &ExportOptionsWindow::browse);
    for (QAbstractButton* radio : m_types + m_categories + m_orders)
        connect(radio, &QAbstractButton::toggled, this, &ExportOptionsWindow::takeChoices);
    connect(m_category, &QComboBox::editTextChanged, this, &ExportOptionsWindow::takeChoices);
    connect(m_siteInfo, &QCheckBox::toggled, this, &ExportOptionsWindow::takeChoices);
    connect(m_ratings, &QCheckBox::toggled, this, &ExportOptionsWindow::takeChoices);
    connect(m_ok, &QPushButton::clicked, this, &ExportOptionsWindow::startExport);
    connect(m_cancel, &QPushButton::clicked, this, &ExportOptionsWindow::close);
    connect(m_help, &QPushButton::clicked, this, &ExportOptionsWindow::showHelp);
}

QAbstractButton* ExportOptionsWindow::typeButton(ExportType type) const
{
    const auto at = std::find(std::begin(kTypes), std::end(kTypes), type);
    return at == std::end(kTypes) ? nullptr : m_types.at(at - std::begin(kTypes));
}

void ExportOptionsWindow::showChoices()
{
    m_showing = true;
    const GlobalValues& g = m_store.globals();
    showPreviousExports();
    m_fileName->setEditText(g.ExportFileName);
    // A layout or choice that no radio stands for leaves its radios unset.
    checkRadioFor(m_types, withoutTrailingBlanks(g.ExportType));
    checkRadioFor(m_categories, withoutTrailingBlanks(g.ExportCategories));
    m_category->setEditText(m_store.buffers().CAT.category);
    checkRadioFor(m_orders, withoutTrailingBlanks(g.ExportOrder));
    m_siteInfo->setChecked(g.ExportSiteInfo != 0);
    m_ratings->setChecked(g.ExportRatings != 0);
    m_showing = false;
    updateCategoryControls();
}

void ExportOptionsWindow::showPreviousExports()
{
    const QString shown = m_fileName->currentText();
    m_previousExports->clear();
    m_previousExports->setHorizontalHeaderLabels({QStringLiteral("Previously Exported Files")});
    for (const QString& name : m_choices.previousExports()) {
        auto* item = new QStandardItem(name);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_previousExports->appendRow(item);
    }
    m_fileName->setEditText(shown);
}

void ExportOptionsWindow::takeChoices()
{
    if (m_showing)
        return;
    GlobalValues& g = m_store.globals();
    if (const std::optional<QString> type = checkedValue(m_types))
        g.ExportType = *type;
    if (const std::optional<QString> categories = checkedValue(m_categories))
        g.ExportCategories = *categories;
    m_store.buffers().CAT.category =
        cutToWidth(m_category->currentText(), categoriesLayout().fields[CategoryField::Category].width);
    if (const std::optional<QString> order = checkedValue(m_orders))
        g.ExportOrder = *order;
    g.ExportSiteInfo = m_siteInfo->isChecked() ? 1 : 0;
    g.ExportRatings = m_ratings->isChecked() ? 1 : 0;
    updateCategoryControls();
}

void ExportOptionsWindow::updateCategoryControls()
{
    const bool shown = withoutTrailingBlanks(m_store.globals().ExportCategories) != kAll;
    m_categoryPrompt->setVisible(shown);
    m_category->setVisible(shown);
}

void ExportOptionsWindow::acceptFileName()
{
    GlobalValues& g = m_store.globals();
    const QString typed = m_fileName->currentText();
    if (typed == g.ExportFileName.text())
        return;
    g.ExportFileName = ExportChoices::completedFileName(typed, g.ExportType);
    m_fileName->setEditText(g.ExportFileName);
}

void ExportOptionsWindow::browse()
{
    m_desktop.fileDialog.choose(this, QStringLiteral("Choose a File"),
                                {QStringLiteral("All Files (*.*)"), QStringLiteral("HTML files (*.htm)"),
                                 QStringLiteral("ASCII files (*.txt)")},
                                [this](const QString& chosen) {
                                    m_store.globals().ExportFileName = chosen;
                                    m_fileName->setEditText(m_store.globals().ExportFileName);
                                    m_choices.restoreDirectory();
                                });
}

void ExportOptionsWindow::startExport()
{
    acceptFileName();
    takeChoices();
    if (m_choices.prepareRun(QDateTime::currentDateTime()) == ExportChoices::RunStart::NameMissing) {
        m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Information Required"),
                                                 QStringLiteral("You must enter an export file name."));
        m_fileName->setFocus();
        return;
    }
    showPreviousExports();
    m_fileName->setEditText(m_store.globals().ExportFileName);
    auto* progress = new ExportProgress(m_store, m_positions, this);
    // Queued, so that the progress window has gone before the question is asked.
    connect(progress, &ExportProgress::progressFinished, this, &ExportOptionsWindow::exportFinished,
            Qt::QueuedConnection);
    progress->start();
}

void ExportOptionsWindow::exportFinished(ExportResult result)
{
    // A window that has closed meanwhile (the program is ending) asks nothing.
    if (!isVisible())
        return;
    if (result == ExportResult::ProgramEnding) {
        m_endProgram();
        return;
    }
    showChoices();
    // Nothing was written (the failure has been reported): there is nothing to launch.
    if (result == ExportResult::NotStarted) {
        m_fileName->setFocus();
        return;
    }
    const QString name = withoutTrailingBlanks(m_store.globals().ExportFileName);
    MessageService& messages = m_store.reporter().messageService();
    const MessageAnswer answer =
        messages.show(MessageLevel::Question, QStringLiteral("Export Complete"),
                      QStringLiteral("Would you like to launch ") + name + QStringLiteral(" now?"));
    if (answer == MessageAnswer::Yes)
        launchWithDesktop(LaunchServices{m_desktop.shell, m_desktop.cursor, m_desktop.directory, messages},
                          name, QString());
}

void ExportOptionsWindow::showHelp()
{
    m_choices.restoreDirectory();
    auto* help = new HelpTextWindow(m_store, m_positions, m_desktop.printer, HelpText::exportHelp(),
                                    HelpTextFile::searchFolders(m_choices.rememberedDirectory()), this);
    connect(help, &HelpTextWindow::finished, this, &ExportOptionsWindow::showChoices);
    help->start();
}

} // namespace zendrel
