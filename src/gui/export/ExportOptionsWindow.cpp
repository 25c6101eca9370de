/*
 * Binds the controls of the export window to the settings that ExportChoices holds. showChoices()
 * fills the controls from the settings and takeChoices() carries them back at each toggle, with
 * m_showing keeping the first from setting off the second. A run takes the file name and the
 * choices, has ExportChoices prepare them and passes the resulting options to an ExportProgress.
 * Its queued end signal leads to exportFinished(), which ends the program, returns to the file
 * name or offers the launch. Radios are matched to settings by their text, so changing a label
 * also changes the value it stands for.
 */
#include "gui/export/ExportOptionsWindow.h"

#include "engine/locations/DesktopLaunch.h"
#include "gui/common/HelpTextWindow.h"
#include "gui/common/OptionControls.h"
#include "gui/export/ExportProgress.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zendrel {

using namespace OptionControls;

namespace {

// The value of the "&All" radio without its ampersand; the two must stay alike for
// updateCategoryControls().
const QString kAll = QStringLiteral("All");

// The order of the radios in the window. typeButton() uses a type's position here as its index in
// m_types, so buildTypeBox() has to append one radio for each entry, in this order.
constexpr ExportType kTypes[] = {ExportType::HtmlTable, ExportType::HtmlSimple,     ExportType::HtmlFrame,
                                 ExportType::Ascii,     ExportType::CommaDelimited, ExportType::BookmarkFile,
                                 ExportType::Xbel};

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
    case ExportType::Xbel:
        return QStringLiteral("XBE&L");
    case ExportType::Unknown:
        break;
    }
    // A type without a radio has an empty text.
    return QString();
}

} // namespace

// m_choices is built on m_desktop.directory, so m_desktop has to stay declared before m_choices in
// the class.
ExportOptionsWindow::ExportOptionsWindow(Store& store, WindowPositionStore& positions,
                                         const ExportDesktop& desktop, FrameBodyTags frameBodyTags,
                                         std::function<void()> endProgram)
    : OptionsWindow(store, positions, desktop.fileDialog, desktop.printer), m_desktop(desktop),
      m_frameBodyTags(frameBodyTags), m_endProgram(std::move(endProgram)),
      m_choices(store, m_desktop.directory)
{
    build();
}

void ExportOptionsWindow::build()
{
    // Made in the order of the tab stops.
    top({QStringLiteral("Export"),
         QStringLiteral("This option allows you to export your Zendrel database to a text or HTML file."),
         IntroLines::One, QStringLiteral("E&xport to File:"), kExportFileNameWidth});
    QGroupBox* typeBox = buildTypeBox();
    QGroupBox* categoriesBox = buildCategoriesBox();
    QGroupBox* orderBox = buildOrderBox();
    QGroupBox* additionalBox = buildAdditionalBox();
    buttons();

    auto* choices = new QHBoxLayout;
    // The numbers are stretch factors: the two boxes share the spare width as 109 to 136.
    choices->addWidget(typeBox, 109);
    choices->addWidget(categoriesBox, 136);
    addChoices(choices);
    rows()->addWidget(orderBox, 3, 0, 1, 3);
    rows()->addWidget(additionalBox, 4, 0, 1, 3);
    addButtonRow(5);
    finishBuild(286, 200);
    // Comes after the rest of the build, because it measures the minimum height of the complete
    // window.
    fitTypesToScreen(*typeBox);

    // Choosing another radio toggles two buttons, the new one and the old one, so takeChoices()
    // runs twice. It reads the controls themselves and not the sender, so the repeat does no harm.
    for (QAbstractButton* radio : m_types + m_categories + m_orders)
        connect(radio, &QAbstractButton::toggled, this, &ExportOptionsWindow::takeChoices);
    connect(m_siteInfo, &QCheckBox::toggled, this, &ExportOptionsWindow::takeChoices);
    connect(m_ratings, &QCheckBox::toggled, this, &ExportOptionsWindow::takeChoices);
}

void ExportOptionsWindow::fitTypesToScreen(QGroupBox& typeBox)
{
    // The frame's menu and status lines and the sub-window's title take this much of the screen.
    constexpr int kFrameHeight = 100;
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    // The single column stays when no screen is known or the height suffices. With 1000 pixels
    // available, a minimum height of 900 still fits and one of 901 does not.
    if (!on || minimumSizeHint().height() <= on->availableGeometry().height() - kFrameHeight)
        return;
    // A short screen (a large font, twice the scale): the layouts stand in two columns.
    auto* grid = static_cast<QGridLayout*>(typeBox.layout());
    // Half the number of radios, rounded up: seven give four rows, so index 3 stays at the foot of
    // the first column and index 4 starts the second. Adding a radio again moves it out of its old
    // cell.
    const int rows = int(m_types.size() + 1) / 2;
    for (int i = 0; i < int(m_types.size()); ++i)
        grid->addWidget(m_types.at(i), i % rows, i / rows);
    // This can only shrink the window: each side becomes the smaller of its present size and the
    // new size hint, the hint being raised to the minimum first.
    resize(size().boundedTo(sizeHint().expandedTo(minimumSizeHint())));
}

QGroupBox* ExportOptionsWindow::buildTypeBox()
{
    auto* typeBox = new QGroupBox(QStringLiteral("&Export Type"), this);
    auto* typeLayout = new QGridLayout(typeBox);
    for (ExportType type : kTypes) {
        auto* radio = new QRadioButton(typeText(type), typeBox);
        if (type == ExportType::HtmlFrame)
            radio->setToolTip(QStringLiteral(
                "Creates a set of HTML files with frames and alternative for non-frame capable browsers"));
        // The number of radios made so far is the next free row, since a radio is appended only
        // after it has been placed.
        typeLayout->addWidget(radio, int(m_types.size()), 0);
        m_types << radio;
    }
    return typeBox;
}

QGroupBox* ExportOptionsWindow::buildCategoriesBox()
{
    auto* categoriesBox = new QGroupBox(QStringLiteral("Export &Categories"), this);
    auto* categoryChoices = new QVBoxLayout(categoriesBox);
    m_all = new QRadioButton(QStringLiteral("&All"), categoriesBox);
    m_selected = new QRadioButton(QStringLiteral("&Selected"), categoriesBox);
    m_categories = {m_all, m_selected};
    categoryChoices->addWidget(m_all);
    categoryChoices->addWidget(m_selected);
    categoryChoices->addWidget(makeCategoryPrompt(QStringLiteral("Category to Ex&port:"), categoriesBox));
    categoryChoices->addWidget(makeCategoryBox(114, categoriesBox));
    categoryChoices->addStretch();
    return categoriesBox;
}

QGroupBox* ExportOptionsWindow::buildOrderBox()
{
    auto* orderBox = new QGroupBox(QStringLiteral("Export O&rder"), this);
    orderBox->setToolTip(QStringLiteral("Sort within category by location or description"));
    auto* orderLayout = new QHBoxLayout(orderBox);
    m_locationOrder = new QRadioButton(QStringLiteral("Location"), orderBox);
    m_descriptionOrder = new QRadioButton(QStringLiteral("Description"), orderBox);
    m_orders = {m_locationOrder, m_descriptionOrder};
    // The empty stretch of 1 beside two of 2 indents the radios by about a fifth of the width.
    orderLayout->addStretch(1);
    orderLayout->addWidget(m_locationOrder, 2);
    orderLayout->addWidget(m_descriptionOrder, 2);
    return orderBox;
}

QGroupBox* ExportOptionsWindow::buildAdditionalBox()
{
    auto* additionalBox = new QGroupBox(QStringLiteral("Additional Information to Export"), this);
    auto* additionalLayout = new QHBoxLayout(additionalBox);
    m_siteInfo = new QCheckBox(QStringLiteral("Export Site Info"), additionalBox);
    m_ratings = new QCheckBox(QStringLiteral("Export Rating"), additionalBox);
    additionalLayout->addStretch(1);
    additionalLayout->addWidget(m_siteInfo, 2);
    additionalLayout->addWidget(m_ratings, 2);
    return additionalBox;
}

QAbstractButton* ExportOptionsWindow::typeButton(ExportType type) const
{
    const auto at = std::find(std::begin(kTypes), std::end(kTypes), type);
    // Null for a type that has no radio, such as Unknown; callers have to allow for it.
    return at == std::end(kTypes) ? nullptr : m_types.at(at - std::begin(kTypes));
}

void ExportOptionsWindow::showChoices()
{
    // Each setChecked() that changes a control sends toggled. Without this flag takeChoices()
    // would run in the middle of the filling and write controls not yet filled back over the
    // settings.
    m_showing = true;
    const ExportSettings& c = m_choices.settings();
    // Refilling the list of a combo box can change its edit text, so the file name is written
    // after the list, here and in startRun().
    showPreviousExports();
    fileNameBox()->setEditText(c.fileName);
    // A layout or choice that no radio stands for leaves its radios unset.
    checkRadioFor(m_types, withoutTrailingBlanks(c.type));
    checkRadioFor(m_categories, withoutTrailingBlanks(c.categories));
    categoryBox()->setEditText(m_choices.selectedCategory());
    checkRadioFor(m_orders, withoutTrailingBlanks(c.order));
    // Any value but 0 shows as checked; takeChoices() later writes it back as 1.
    m_siteInfo->setChecked(c.siteInfo != 0);
    m_ratings->setChecked(c.ratings != 0);
    m_showing = false;
    // takeChoices() returned early during the filling, so the category controls are brought up to
    // date here.
    updateCategoryControls();
}

void ExportOptionsWindow::showPreviousExports()
{
    showFileHistory(QStringLiteral("Previously Exported Files"), m_choices.previousExports());
}

void ExportOptionsWindow::takeChoices()
{
    if (m_showing)
        return;
    ExportSettings& c = m_choices.settings();
    // A group with no radio checked keeps its stored value, so a layout that this window has no
    // radio for is not lost when another control is toggled.
    if (const std::optional<QString> type = checkedValue(m_types))
        c.type = *type;
    if (const std::optional<QString> categories = checkedValue(m_categories))
        c.categories = *categories;
    m_choices.setSelectedCategory(categoryBox()->currentText());
    if (const std::optional<QString> order = checkedValue(m_orders))
        c.order = *order;
    c.siteInfo = m_siteInfo->isChecked() ? 1 : 0;
    c.ratings = m_ratings->isChecked() ? 1 : 0;
    updateCategoryControls();
}

void ExportOptionsWindow::updateCategoryControls()
{
    // Anything but "All" counts as a selected category, even a value that neither radio stands
    // for.
    showCategoryControls(withoutTrailingBlanks(m_choices.settings().categories) != kAll);
}

void ExportOptionsWindow::acceptFileName()
{
    ExportSettings& c = m_choices.settings();
    const QString typed = fileNameBox()->currentText();
    // A name equal to the stored one is left alone. So a name is completed once, when it is new,
    // and changing only the layout afterwards does not alter it.
    if (typed == c.fileName.text())
        return;
    c.fileName = ExportChoices::completedFileName(typed, c.type);
    fileNameBox()->setEditText(c.fileName);
}

void ExportOptionsWindow::browse()
{
    chooseFile([this](const QString& chosen) {
        // The setting and the box get the same name, so acceptFileName() later takes it for
        // unchanged and does not complete it.
        m_choices.settings().fileName = chosen;
        fileNameBox()->setEditText(m_choices.settings().fileName);
        m_choices.restoreDirectory();
    });
}

void ExportOptionsWindow::startRun()
{
    // The box may hold a name not taken over yet, so name and choices are both read before
    // prepareRun() works on the settings.
    acceptFileName();
    takeChoices();
    if (m_choices.prepareRun(QDateTime::currentDateTime()) == ExportChoices::RunStart::NameMissing) {
        m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Information Required"),
                                                 QStringLiteral("You must enter an export file name."));
        fileNameBox()->setFocus();
        return;
    }
    showPreviousExports();
    fileNameBox()->setEditText(m_choices.settings().fileName);
    auto* progress = new ExportProgress(m_store, m_positions, m_choices.runOptions(m_frameBodyTags), this);
    // Queued, so that the progress window has gone before the question is asked.
    connect(progress, &ExportProgress::progressFinished, this, &ExportOptionsWindow::exportFinished,
            Qt::QueuedConnection);
    // Started after the connection is made, so that even a run that ends at once is reported.
    progress->start();
}

void ExportOptionsWindow::exportFinished(ExportResult result)
{
    // A window that has closed meanwhile (the program is ending) asks nothing.
    if (!isVisible())
        return;
    // Tested before anything is shown or asked, since the user has already chosen to end the
    // program.
    if (result == ExportResult::ProgramEnding) {
        m_endProgram();
        return;
    }
    showChoices();
    // Nothing was written, or a failed read left the earlier export in place (the failure has been
    // reported): there is nothing new to launch.
    if (result == ExportResult::NotStarted || result == ExportResult::ReadFailed) {
        fileNameBox()->setFocus();
        return;
    }
    // Taken from the settings without trailing blanks, so that the question and the launch use the
    // same bare name. Any result not sorted out above gets this far.
    const QString name = withoutTrailingBlanks(m_choices.settings().fileName);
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
    showHelpText(HelpText::exportHelp(), m_choices.rememberedDirectory());
}

} // namespace zendrel
