/*
 * Builds the frame that the option windows have in common and routes its signals to the hooks a
 * derived window implements. The build steps depend on one another: top() makes the grid that
 * addChoices() and addButtonRow() fill, and buttons() makes the buttons that addButtonRow() and
 * finishBuild() use. finishBuild() comes last because it reads the file row, both category
 * controls and the buttons through their pointers. From then on a typed or picked file name goes
 * to acceptFileName(), a changed category to takeChoices(), and the buttons to browse(),
 * startRun(), close() and showHelp().
 */
#include "gui/common/OptionsWindow.h"

#include "engine/lists/PagedListModel.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/HelpTextWindow.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/OptionControls.h"
#include "gui/common/Resources.h"
#include "platform/HelpTextFile.h"
#include "platform/OpenFileDialog.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace zendrel {

using namespace OptionControls;

namespace {

// Grid rows 0 and 1 hold the introduction and the file row, so rows that a window adds below its
// choices start at 3.
constexpr int kChoicesRow = 2;

} // namespace

// Only keeps the references, so the four objects must outlive the window. The control pointers
// stay null until the build steps have run.
OptionsWindow::OptionsWindow(Store& store, WindowPositionStore& positions, OpenFileDialog& fileDialog,
                             Printer& printer)
    : m_store(store), m_positions(positions), m_fileDialog(fileDialog), m_printer(printer)
{
}

// The child controls are deleted by the QWidget base, after the derived window's part is gone, so
// a late signal would reach a hook that no longer has an implementation. findChildren() searches
// recursively and so also finds the line edits inside the two combo boxes.
OptionsWindow::~OptionsWindow()
{
    // As the controls go, the focus leaves the file name box: nothing is taken from them any more.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void OptionsWindow::top(const Top& shown)
{
    setWindowTitle(shown.title);
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ExportIcon)));

    // Made in the order of the tab stops.
    auto* fileLabel = new QLabel(shown.fileLabel, this);
    auto* intro = new QLabel(shown.intro, this);
    intro->setWordWrap(shown.introLines == IntroLines::Wrapped);
    m_fileName = makeFileNameBox(shown.fileNameWidth);
    fileLabel->setBuddy(m_fileName);
    m_browse = iconButton(QStringLiteral("&Browse"), QStyle::SP_DirOpenIcon, this);

    m_rows = new QGridLayout(this);
    m_rows->addWidget(intro, 0, 0, 1, 3);
    m_rows->addWidget(fileLabel, 1, 0);
    m_rows->addWidget(m_fileName, 1, 1);
    m_rows->addWidget(m_browse, 1, 2);
}

QComboBox* OptionsWindow::makeFileNameBox(int width)
{
    auto* box = new QComboBox(this);
    box->setEditable(true);
    // Without this, Enter would add the typed text to the list of earlier files.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(width);
    box->setMinimumWidth(DialogUnits::width(*this, 155));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_fileHistory = new QStandardItemModel(this);
    auto* historyView = new QTreeView(box);
    historyView->setRootIsDecorated(false);
    historyView->setItemsExpandable(false);
    historyView->header()->setStretchLastSection(true);
    box->setModel(m_fileHistory);
    box->setView(historyView);
    historyView->setHeaderHidden(false);
    return box;
}

// Call this before makeCategoryBox(), which makes the box the prompt's buddy only if the prompt
// already exists.
QLabel* OptionsWindow::makeCategoryPrompt(const QString& text, QWidget* parent)
{
    m_categoryPrompt = new QLabel(text, parent);
    return m_categoryPrompt;
}

QComboBox* OptionsWindow::makeCategoryBox(int width, QWidget* parent)
{
    m_category = new QComboBox(parent);
    m_category->setEditable(true);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    // Typing stops at the width the data dictionary gives the field, so the box takes no name
    // longer than a category can have.
    m_category->lineEdit()->setMaxLength(categoriesLayout().fields[CategoryField::Category].width);
    auto* names = new PagedListModel(
        m_store.categories().fileManager(), m_store.reporter(),
        {{{QStringLiteral("Category"), width, 0, 0}, CategoryField::Category, 0}}, m_category);
    // The flag is zero in every category the program stores, so the order falls to the records'
    // positions: the order in which they were stored.
    names->setFieldOrder(CategoryField::Flag, SortDirection::Ascending);
    names->setRowWindow(RowWindow::Growing);
    names->toStart();
    // Giving the box a filled model can change its text. editTextChanged is connected only in
    // finishBuild(), so this does not reach takeChoices().
    m_category->setModel(names);
    followChanges(*m_category, *names, m_store.changes(), ListedRecords::Categories);
    m_category->setMinimumWidth(DialogUnits::width(*this, width));
    if (m_categoryPrompt)
        m_categoryPrompt->setBuddy(m_category);
    return m_category;
}

void OptionsWindow::buttons()
{
    m_ok = iconButton(QStringLiteral("&OK"), QStyle::SP_DialogOkButton, this);
    m_cancel = iconButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, this);
    m_help = iconButton(QStringLiteral("Help!"), QStyle::SP_DialogHelpButton, this);
}

void OptionsWindow::addChoices(QLayout* choices)
{
    m_rows->addLayout(choices, kChoicesRow, 0, 1, 3);
    // The other rows keep a stretch of 0 unless a window sets one, so extra height goes to the
    // choices.
    m_rows->setRowStretch(kChoicesRow, 1);
}

void OptionsWindow::addButtonRow(int row)
{
    auto* buttons = new QHBoxLayout;
    // This stretch and the equal one after the buttons keep the group centred at any window width.
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_cancel, m_help}) {
        button->setMinimumWidth(DialogUnits::width(*this, 49));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    m_rows->addLayout(buttons, row, 0, 1, 3);
}

// showChoices() runs before the signals are connected, so filling the controls does not come back
// as input from the user.
void OptionsWindow::finishBuild(int width, int height)
{
    showChoices();
    for (QWidget* w : {static_cast<QWidget*>(m_categoryPrompt), static_cast<QWidget*>(m_category)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Width and height are compared separately: a designed 400 by 300 pixels with a size hint of
    // 420 by 280 gives 420 by 300.
    resize(DialogUnits::size(*this, width, height).expandedTo(sizeHint()));

    connect(m_fileName->lineEdit(), &QLineEdit::editingFinished, this, &OptionsWindow::acceptFileName);
    // Enter in the file's name starts the run, as OK does.
    connect(m_fileName->lineEdit(), &QLineEdit::returnPressed, m_ok, &QPushButton::click);
    // Picking a name from the list does not end an edit in the line edit, so it needs its own
    // connection.
    connect(m_fileName, &QComboBox::activated, this, &OptionsWindow::acceptFileName);
    connect(m_browse, &QPushButton::clicked, this, &OptionsWindow::browse);
    connect(m_category, &QComboBox::editTextChanged, this, &OptionsWindow::takeChoices);
    connect(m_ok, &QPushButton::clicked, this, &OptionsWindow::startRun);
    connect(m_cancel, &QPushButton::clicked, this, &OptionsWindow::close);
    connect(m_help, &QPushButton::clicked, this, &OptionsWindow::showHelp);
}

void OptionsWindow::showFileHistory(const QString& heading, const QStringList& names)
{
    // Emptying the model, and adding the first row to an empty one, both change the box's current
    // item and with it the text. The name is kept here and put back at the end, so refreshing the
    // history does not replace what was typed.
    const QString shown = m_fileName->currentText();
    m_fileHistory->clear();
    m_fileHistory->setHorizontalHeaderLabels({heading});
    for (const QString& name : names) {
        auto* item = new QStandardItem(name);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_fileHistory->appendRow(item);
    }
    m_fileName->setEditText(shown);
}

void OptionsWindow::showCategoryControls(bool shown)
{
    m_categoryPrompt->setVisible(shown);
    m_category->setVisible(shown);
}

void OptionsWindow::chooseFile(std::function<void(const QString&)> chosen)
{
    chooseFile({QStringLiteral("All Files (*.*)"), QStringLiteral("HTML files (*.htm)"),
                QStringLiteral("ASCII files (*.txt)")},
               std::move(chosen));
}

// The name arrives through `chosen` and not as a return value, so whatever depends on it belongs
// in that function.
void OptionsWindow::chooseFile(const QStringList& types, std::function<void(const QString&)> chosen)
{
    m_fileDialog.choose(this, QStringLiteral("Choose a File"), types, std::move(chosen));
}

void OptionsWindow::showHelpText(const HelpText& text, const QString& directory)
{
    auto* help = new HelpTextWindow(m_store, m_positions, m_printer, text,
                                    HelpTextFile::searchFolders(directory), this);
    // Connected before start(), so that the end of the help cannot be missed.
    connect(help, &HelpTextWindow::finished, this, &OptionsWindow::showChoices);
    help->start();
}

} // namespace zendrel
