/*
 * Runs a link check over the chosen locations, shows its progress and result, and can then replace
 * the addresses of locations that have moved for good. start() turns the choices into a
 * LinkCheckRun held in m_run; its progress signal refreshes the counts, and its finish signal
 * leads to finishRun(), which shows the summary and drops the run. A non-null m_run means a check
 * is going on, and the other methods rely on that. The category choice is remembered by name in
 * m_chosenCategory, so that it outlives refills of the list when the catalogue changes.
 */
#include "gui/links/LinkCheckWindow.h"

#include "engine/links/MovedAddresses.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/LinkStatusCells.h"
#include "gui/common/ListedRecords.h"
#include "gui/common/Resources.h"
#include "gui/common/RunResultLine.h"
#include "store/CatalogueChange.h"
#include "store/DataDictionary.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zendrel {

namespace {

// Stands at row 0 of the list. The code tells it by its row and not by its text, since a category
// may bear the same name.
const QString kAllCategories = QStringLiteral("(every category)");

// Groups the digits as the default locale does: 12345 becomes "12,345" in US English.
QString number(qint64 n)
{
    return QLocale().toString(n);
}

} // namespace

LinkCheckWindow::LinkCheckWindow(Store& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Check Links"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::ProgramIcon)));

    // Made in the order of the tab stops.
    auto* choices = new QGroupBox(QStringLiteral("Locations to check"), this);
    m_category = new QComboBox(choices);
    m_category->setMinimumWidth(DialogUnits::width(*this, 120));
    auto* categoryLabel = new QLabel(QStringLiteral("&Category:"), choices);
    categoryLabel->setBuddy(m_category);
    m_olderThan = new QSpinBox(choices);
    m_olderThan->setRange(0, 3650);
    m_olderThan->setValue(LinkCheckChoices::kDefaultOlderThanDays);
    m_olderThan->setSuffix(QStringLiteral(" days"));
    auto* olderLabel = new QLabel(QStringLiteral("Not checked for &the last:"), choices);
    olderLabel->setBuddy(m_olderThan);
    m_everyLocation = new QCheckBox(QStringLiteral("&Every location, however lately checked"), choices);
    m_start = new QPushButton(QStringLiteral("&Start"), this);
    m_start->setDefault(true);
    m_stop = new QPushButton(QStringLiteral("Sto&p"), this);
    m_stop->setAutoDefault(false);
    m_stop->setEnabled(false);

    auto* progressBox = new QGroupBox(QStringLiteral("Progress"), this);
    m_progress = new QProgressBar(progressBox);
    m_progress->setAccessibleName(QStringLiteral("Locations checked"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_checked = new QLabel(progressBox);
    auto* counts = new QGridLayout;
    int i = 0;
    for (LinkOutcome o : kLinkOutcomes) {
        auto* icon = new QLabel(progressBox);
        icon->setPixmap(LinkStatusCells::icon(o).pixmap(16, 16));
        auto* name = new QLabel(LinkOutcomes::title(o) + QLatin1Char(':'), progressBox);
        auto* count = new QLabel(QStringLiteral("0"), progressBox);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for six digits and a separator, so the columns hold still while the counts grow.
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("000,000")));
        count->setAccessibleName(LinkOutcomes::title(o));
        // Stored in the order of kLinkOutcomes, the same order the grid is filled in.
        m_counts[std::size_t(i)] = count;
        // Three outcomes to a row, each taking three cells for icon, name and count. For i = 4 the
        // row is 1 and the column 3, so its count lands in column 5.
        const int row = i / 3, column = (i % 3) * 3;
        counts->addWidget(icon, row, column);
        counts->addWidget(name, row, column + 1);
        counts->addWidget(count, row, column + 2);
        ++i;
    }
    // Columns 2, 5 and 8 hold the counts; they share the spare width, which keeps icons and names
    // together.
    counts->setColumnStretch(2, 1);
    counts->setColumnStretch(5, 1);
    counts->setColumnStretch(8, 1);
    m_summary = new QLabel(this);
    m_summary->setAccessibleName(QStringLiteral("Link check result"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_summary->setMinimumHeight(2 * m_summary->fontMetrics().lineSpacing());
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_useNewAddress = new QPushButton(QStringLiteral("Use &New Address"), this);
    m_useNewAddress->setAutoDefault(false);
    m_useNewAddress->setToolTip(
        QStringLiteral("Replace the address of every location moved for good by the address it moved to"));
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_close->setAutoDefault(false);

    auto* choiceLayout = new QFormLayout(choices);
    choiceLayout->addRow(categoryLabel, m_category);
    choiceLayout->addRow(olderLabel, m_olderThan);
    choiceLayout->addRow(m_everyLocation);
    auto* progressLayout = new QVBoxLayout(progressBox);
    progressLayout->addWidget(m_progress);
    progressLayout->addWidget(m_checked);
    progressLayout->addLayout(counts);
    // Start and Stop beside the choices they act on.
    auto* runButtons = new QVBoxLayout;
    runButtons->addWidget(m_start);
    runButtons->addWidget(m_stop);
    runButtons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(choices, 1);
    top->addLayout(runButtons);
    auto* endButtons = new QHBoxLayout;
    endButtons->addWidget(m_useNewAddress);
    endButtons->addStretch();
    endButtons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progressBox);
    layout->addWidget(m_summary, 1);
    layout->addLayout(endButtons);

    // The age has no say when every location is checked. setRunning() applies the same rule when
    // it enables the controls again.
    connect(m_everyLocation, &QCheckBox::toggled, m_olderThan, &QWidget::setDisabled);
    connect(m_start, &QPushButton::clicked, this, &LinkCheckWindow::start);
    // Cancelling leaves m_run in place: finishRun() still needs it for the tally and for
    // wasStopped().
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_run)
            m_run->cancel();
    });
    connect(m_useNewAddress, &QPushButton::clicked, this, &LinkCheckWindow::useNewAddresses);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Kept as a name because row numbers shift when the list is refilled. Row 0, or no row at all,
    // is stored as an empty name.
    connect(m_category, &QComboBox::currentIndexChanged, this,
            [this](int row) { m_chosenCategory = row > 0 ? m_category->itemText(row) : QString(); });
    connect(&store.changes(), &ChangeNotice::changed, this, &LinkCheckWindow::followChange);
    fillCategories();
    updateMovedButton();
    showProgress();
}

LinkCheckWindow::~LinkCheckWindow() = default;

// Leaves the list on its first entry; a caller that wants the earlier choice back must select it
// again, as followChange() does.
void LinkCheckWindow::fillCategories()
{
    // Emptying and refilling the box changes its current row, and the signal for that would wipe
    // m_chosenCategory.
    const QSignalBlocker quiet(m_category);
    m_category->clear();
    m_category->addItem(kAllCategories);
    RelationManager& categories = m_store.categories();
    categories.open();
    FileManager& fm = categories.fileManager();
    fm.setOrder(CategoryKey::ByCategory);
    CategoryRecord c;
    while (fm.next(c) == Outcome::Done)
        m_category->addItem(c.category);
    categories.close();
}

void LinkCheckWindow::followChange(const CatalogueChange& change)
{
    if (!touches(change, ListedRecords::Categories))
        return;
    const auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // The renames are applied in their order, so a chain within one notice is followed to its end:
    // with A chosen, A to B and then B to C leaves C. This has to come before the refilled list is
    // searched for the name.
    for (const auto& [from, to] : change.categoriesRenamed)
        if (!m_chosenCategory.isEmpty() && same(m_chosenCategory, from))
            m_chosenCategory = to;
    fillCategories();
    // Looked for among the categories only: one may be named as the first entry is.
    int row = 0;
    // Row 0 stands for not found as well as for no choice, and the search stops at the first
    // match, letter case aside.
    for (int i = 1; i < m_category->count() && row == 0 && !m_chosenCategory.isEmpty(); ++i)
        if (same(m_category->itemText(i), m_chosenCategory))
            row = i;
    // Notices come after their changes: a category missing now may be renamed by a notice still to
    // come. It gives way to every category once it is known to be gone.
    const bool removed =
        change.many || std::any_of(change.categoriesRemoved.begin(), change.categoriesRemoved.end(),
                                   [&](const QString& name) { return same(name, m_chosenCategory); });
    // A name that is missing but not known to be removed is kept while the list shows the first
    // entry; a later notice can then rename it and select it again.
    if (row == 0 && removed)
        m_chosenCategory.clear();
    // Without the block, moving to row 0 would clear the very name kept above for a later notice.
    const QSignalBlocker quiet(m_category);
    m_category->setCurrentIndex(row);
}

// Switches the window between choosing and running. The loop enables the new address button at the
// end of a run whether or not there are moves, so callers follow setRunning(false) with
// updateMovedButton().
void LinkCheckWindow::setRunning(bool running)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_category, m_olderThan, m_everyLocation, m_start, m_useNewAddress})
        w->setEnabled(!running);
    // Set again after the loop, which takes no account of the ticked box.
    m_olderThan->setEnabled(!running && !m_everyLocation->isChecked());
    m_stop->setEnabled(running);
    // Start has just been disabled, so the focus goes to the button that can be used now.
    if (running)
        m_stop->setFocus();
}

void LinkCheckWindow::start()
{
    if (m_run)
        return;
    LinkCheckChoices choices;
    // Row 0 leaves the category as LinkCheckChoices sets it up, so the text of the first entry
    // does not get used as a category name.
    if (m_category->currentIndex() > 0)
        choices.category = m_category->currentText();
    choices.olderThanDays = m_olderThan->value();
    choices.all = m_everyLocation->isChecked();
    m_run = std::make_unique<LinkCheckRun>(m_store, choices, m_limits);
    connect(m_run.get(), &LinkCheckRun::progressed, this, &LinkCheckWindow::showProgress);
    // Queued because finishRun() destroys the run: by the time it is called, the run has returned
    // from emitting the signal.
    connect(m_run.get(), &LinkCheckRun::finished, this, &LinkCheckWindow::finishRun, Qt::QueuedConnection);
    m_summary->clear();
    setRunning(true);
    // A run that does not start is dropped and the controls are given back. The summary, already
    // cleared, stays empty.
    if (!m_run->start()) {
        m_run.reset();
        setRunning(false);
        updateMovedButton();
        return;
    }
    showProgress();
}

// Shows the run's tally, or a fresh LinkCheckTally when there is no run, as at the first call from
// the constructor. finishRun() calls it before dropping the run, so the last counts stay on view
// afterwards.
void LinkCheckWindow::showProgress()
{
    LinkCheckTally t;
    if (m_run)
        t = m_run->tally();
    // At least 1, because QProgressBar takes a range of 0 to 0 as a busy indicator; a total of 0
    // gives an empty bar from 0 to 1.
    m_progress->setRange(0, int(std::max<qint64>(1, t.total)));
    m_progress->setValue(int(t.checked));
    m_checked->setText(QStringLiteral("Checked %1 of %2").arg(number(t.checked), number(t.total)));
    for (LinkOutcome o : kLinkOutcomes)
        outcomeCount(o)->setText(number(t.count(o)));
}

void LinkCheckWindow::finishRun()
{
    // The queued signal can still arrive after closeEvent() has dropped the run.
    if (!m_run)
        return;
    showProgress();
    // Taken before the reset, since the tally and the stop flag belong to the run. The reset in
    // turn comes before updateMovedButton(), which keeps the button disabled as long as m_run is
    // set.
    const QString summary = m_run->tally().summary(m_run->wasStopped());
    m_run.reset();
    setRunning(false);
    updateMovedButton();
    showRunResult(*m_summary, summary, windowTitle(), m_store.reporter().messageService());
    m_start->setFocus();
    emit runFinished();
}

// Looks up the permanent moves afresh at each call, except during a run, when the test of m_run
// ends the condition first. A failed lookup disables the button too.
void LinkCheckWindow::updateMovedButton()
{
    std::vector<LinkResult> moves;
    m_useNewAddress->setEnabled(!m_run && MovedAddresses(m_store).permanentMoves(&moves) && !moves.empty());
}

void LinkCheckWindow::useNewAddresses()
{
    MovedAddresses moved(m_store);
    std::vector<LinkResult> moves;
    // The moves are looked up again rather than kept from updateMovedButton(), so the click works
    // on what is stored now.
    if (!moved.permanentMoves(&moves))
        return;
    MovedAddressTally tally;
    if (moved.useNewAddresses(moves, &tally) != Outcome::Done)
        return;
    QString text =
        tally.replaced == 0 ? QStringLiteral("No address replaced.")
        : tally.replaced == 1
            ? QStringLiteral("1 address replaced by its new one.")
            : QStringLiteral("%1 addresses replaced by their new ones.").arg(number(tally.replaced));
    // Adds a sentence for a reason that has a count, and nothing for 0. With 3 replaced, 1 already
    // stored and none too long, the text is "3 addresses replaced by their new ones. 1 left as it
    // was: the new address is another location's already."
    const auto left = [&text](qint64 count, const char* why) {
        if (count > 0)
            text += (count == 1 ? QStringLiteral(" 1 left as it was: ")
                                : QStringLiteral(" %1 left as they were: ").arg(number(count))) +
                    QString::fromLatin1(why);
    };
    left(tally.alreadyStored, "the new address is another location's already.");
    left(tally.tooLong, "the new address is too long.");
    showRunResult(*m_summary, text, windowTitle(), m_store.reporter().messageService());
    // Checked again, as the replacements may have left no moves to act on.
    updateMovedButton();
}

void LinkCheckWindow::keyPressEvent(QKeyEvent* event)
{
    // Not a dialog: the default button is pressed here. (The keypad's Enter comes with its modifier.)
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out, so both Enter keys count, while Ctrl+Enter and the like go on
    // to QWidget. A plain Enter is used up here even when Start is disabled during a run.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (m_start->isEnabled())
            m_start->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LinkCheckWindow::closeEvent(QCloseEvent* event)
{
    // What was found so far is kept: the next run takes up the rest.
    if (m_run)
        m_run->cancel();
    // Dropped at once instead of waiting for the finish signal; finishRun() then returns early,
    // with no summary and no runFinished().
    m_run.reset();
    QWidget::closeEvent(event);
}

} // namespace zendrel
