#include "gui/import/MergeWindow.h"

#include "gui/common/DialogUnits.h"
#include "gui/common/ProgressWindow.h"
#include "gui/common/Resources.h"
#include "gui/common/RunResultLine.h"
#include "platform/CurrentDirectory.h"
#include "platform/IniFile.h"
#include "platform/OpenFileDialog.h"
#include "platform/SettingsLocation.h"
#include "platform/TextField.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zendrel {

namespace {

const QString kAddCategoriesKey = QStringLiteral("AddCategories");
constexpr int kFileNameWidth = 255; // the longest file name that the program keeps

QString settingsPath()
{
    return settingsFile(QStringLiteral("ZENDRL.INI"));
}

QString summaryOf(const MergeSummary& s)
{
    QString text =
        QStringLiteral("Read %1: added %2, already stored %3, category missing %4, other refusals %5.")
            .arg(s.read)
            .arg(s.added)
            .arg(s.alreadyStored)
            .arg(s.missingCategory)
            .arg(s.otherRefusals);
    if (!s.firstOtherRefusal.isEmpty())
        text += QStringLiteral("\nFirst other refusal: ") + s.firstOtherRefusal;
    if (s.categoriesAdded > 0 || s.fragmentsAdded > 0)
        text += QStringLiteral("\nCategories added %1, HTML fragments added %2.")
                    .arg(s.categoriesAdded)
                    .arg(s.fragmentsAdded);
    if (s.messagesNotShown > 0)
        text += QStringLiteral("\nMessages not shown again: %1.").arg(s.messagesNotShown);
    if (s.stopped)
        text += QStringLiteral("\nThe merge was stopped; the %1 locations added stay.").arg(s.added);
    return text;
}

} // namespace

MergeWindow::MergeWindow(Store& store, WindowPositionStore& positions, OpenFileDialog& fileDialog,
                         CurrentDirectory& directory, QWidget* parent)
    : QWidget(parent), m_store(store), m_positions(positions), m_fileDialog(fileDialog),
      m_directory(directory), m_startDirectory(directory.current())
{
    setWindowTitle(QStringLiteral("Import from Zendrel Database"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));

    // Made in the order of the tab stops.
    auto* first = new QLabel(
        QStringLiteral("This option will import <i>only</i> location information from another"), this);
    auto* second = new QLabel(QStringLiteral("Zendrel database."), this);
    m_browse =
        new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("&Browse"), this);
    m_browse->setAutoDefault(false);
    m_file = new QLineEdit(QStringLiteral("URL_L.TPS"), this);
    m_file->setMaxLength(kFileNameWidth);
    m_file->setMinimumWidth(DialogUnits::width(*this, 180));
    auto* prompt = new QLabel(QStringLiteral("Import from:"), this);
    prompt->setBuddy(m_file);
    m_addCategories = new QCheckBox(QStringLiteral("Add &missing categories"), this);
    m_addCategories->setToolTip(
        QStringLiteral("Adds the other database's categories that this one lacks, with their HTML, first"));
    m_addCategories->setChecked(
        IniFile(settingsPath()).value(QString::fromLatin1(kSection), kAddCategoriesKey) ==
        QLatin1String("1"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    m_summary = new QLabel(this);
    m_summary->setAccessibleName(QStringLiteral("Merge result"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest summary, so that the window need not grow after a run to show it whole.
    m_summary->setMinimumHeight(kSummaryLines * m_summary->fontMetrics().lineSpacing());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* fileRow = new QGridLayout;
    fileRow->addWidget(prompt, 0, 0);
    fileRow->addWidget(m_file, 0, 1);
    fileRow->addWidget(m_browse, 0, 2);
    layout->addLayout(fileRow);
    layout->addWidget(m_addCategories);
    layout->addWidget(m_summary);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setTabOrder(m_browse, m_file);
    setTabOrder(m_file, m_addCategories);
    setTabOrder(m_addCategories, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_browse, &QPushButton::clicked, this, &MergeWindow::browse);
    connect(m_ok, &QPushButton::clicked, this, &MergeWindow::startMerge);
    connect(m_file, &QLineEdit::returnPressed, this, &MergeWindow::startMerge);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_addCategories, &QCheckBox::toggled, this, [](bool on) {
        IniFile(settingsPath())
            .setValue(QString::fromLatin1(kSection), kAddCategoriesKey,
                      on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

MergeWindow::~MergeWindow() = default;

void MergeWindow::browse()
{
    m_fileDialog.choose(this, QStringLiteral("Choose a File"),
                        {QStringLiteral("Zendrel Database (URL_L.TPS)")}, [this](const QString& chosen) {
                            m_file->setText(cutToWidth(chosen, kFileNameWidth));
                            m_directory.setCurrent(m_startDirectory);
                        });
}

void MergeWindow::startMerge()
{
    if (m_run)
        return;
    // The check is made on the name in capitals, the file opened by the name as typed: where letter
    // case matters, the capitals would name another file.
    const QString name = m_file->text();
    if (!DatabaseMerge::isMergeableName(name)) {
        m_store.reporter().messageService().show(
            MessageLevel::Notice, QStringLiteral("Cannot Import"),
            QStringLiteral("You can only import from databases created by Zendrel version 1.5 and above."));
        m_file->setFocus();
        return;
    }
    m_directory.setCurrent(m_startDirectory);
    m_run = std::make_unique<DatabaseMerge>(m_store, m_store.reporter().messageService(), name,
                                            m_addCategories->isChecked() ? MergeCategories::AddMissing
                                                                         : MergeCategories::Leave);
    if (!m_run->open()) {
        const QString failure = m_run->failure();
        m_run.reset();
        m_store.reporter().messageService().show(MessageLevel::Notice, QStringLiteral("Cannot Import"),
                                                 failure);
        showSummary({}, failure);
        m_file->setFocus();
        return;
    }
    DatabaseMerge* run = m_run.get();
    ProgressRun steps;
    steps.step = [run] { return run->step() ? ProgressStep::More : ProgressStep::Done; };
    steps.percent = [run] { return run->percent(); };
    steps.cancel = [run] { run->cancel(); };
    auto* progress =
        new ProgressWindow(m_positions, QString::fromLatin1(kRunSection), {}, std::move(steps), this);
    connect(progress, &ProgressWindow::progressFinished, this, [this] {
        const MergeSummary summary = m_run->summary();
        const QString failure = m_run->failure();
        m_run.reset();
        showSummary(summary, failure);
        emit mergeFinished();
    });
    progress->start();
}

void MergeWindow::showSummary(const MergeSummary& summary, const QString& failure)
{
    showRunResult(*m_summary,
                  failure.isEmpty() ? summaryOf(summary)
                                    : summaryOf(summary) + QStringLiteral("\n") + failure,
                  windowTitle(), m_store.reporter().messageService());
}

} // namespace zendrel
