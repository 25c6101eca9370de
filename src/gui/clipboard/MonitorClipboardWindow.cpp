#include "gui/clipboard/MonitorClipboardWindow.h"

#include "engine/clipboard/ClipboardScan.h"
#include "gui/common/DialogUnits.h"
#include "gui/common/Resources.h"
#include "platform/Clipboard.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/RelationManager.h"
#include "store/Store.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zendrel {

namespace {

constexpr int kStatusWidth = 80;

} // namespace

MonitorClipboardWindow::MonitorClipboardWindow(Store& store, Clipboard& clipboard)
    : m_store(store), m_clipboard(clipboard),
      m_undoStep(store.undo(), QStringLiteral("Adds from the clipboard")),
      m_writes(store.engine(), RelationManager::kTransactionWaitMs)
{
    build();
    m_store.categories().open();
    m_store.locations().open();
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &MonitorClipboardWindow::readClipboard);
    // Single-shot and started again after each batch, so a batch is never entered twice, also while
    // it shows a message.
    m_batch.setSingleShot(true);
    m_batch.setInterval(0);
    connect(&m_batch, &QTimer::timeout, this, &MonitorClipboardWindow::addBatch);
}

MonitorClipboardWindow::~MonitorClipboardWindow()
{
    m_poll.stop();
    m_batch.stop();
    while (adding())
        addBatch();
    m_writes.end();
    m_store.locations().close();
    m_store.categories().close();
}

void MonitorClipboardWindow::build()
{
    Resources::load();
    setWindowTitle(QStringLiteral("Monitor Clipboard"));
    setWindowIcon(QIcon(QString::fromLatin1(Resources::FormIcon)));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Any text copied to the clipboard from other applications")));
    layout->addWidget(new QLabel(QStringLiteral("that contains a URL will be imported automatically")));
    layout->addWidget(new QLabel(QStringLiteral("until the Exit button is pressed.")));
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_exit = new QPushButton(QStringLiteral("E&xit"));
    buttons->addWidget(m_exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_status = new QLabel;
    m_status->setTextFormat(Qt::PlainText);
    m_status->setMinimumWidth(DialogUnits::width(*this, 170));
    layout->addWidget(m_status);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    resize(DialogUnits::size(*this, 181, 86).expandedTo(sizeHint()));
}

void MonitorClipboardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    // Asked once the window is on screen, from the event loop rather than from inside show().
    QTimer::singleShot(0, this, &MonitorClipboardWindow::askAboutCurrentText);
}

void MonitorClipboardWindow::askAboutCurrentText()
{
    const QString text = clipboardContents();
    if (!isBlank(text) && text != m_lastText) {
        m_lastText = text;
        // The window may be closed while the question is open (the session ending).
        const QPointer<MonitorClipboardWindow> alive(this);
        const MessageAnswer answer = m_store.reporter().messageService().show(
            MessageLevel::QuestionDefaultNo, QStringLiteral("Clipboard Contains Data"),
            QStringLiteral("Ignore current clipboard contents?"));
        if (!alive)
            return;
        if (answer == MessageAnswer::No)
            scan(text);
    }
    startWatching();
}

void MonitorClipboardWindow::startWatching()
{
    connect(&m_clipboard, &Clipboard::changed, this, &MonitorClipboardWindow::readClipboard);
    m_poll.start();
}

void MonitorClipboardWindow::readClipboard()
{
    // While a text's locations are going in, a newer text waits on the clipboard for the next poll.
    if (adding())
        return;
    const QString text = clipboardContents();
    if (isBlank(text) || text == m_lastText)
        return;
    m_lastText = text;
    scan(text);
}

QString MonitorClipboardWindow::clipboardContents() const
{
    // A selection copied from a web page keeps its links only in its HTML form.
    const QString html = m_clipboard.html();
    return isBlank(html) ? m_clipboard.text() : html;
}

void MonitorClipboardWindow::scan(const QString& text)
{
    ClipboardFind find = scanClipboardText(text, QDateTime::currentDateTime(),
                                           [this](const QString& location) { return isStored(location); });
    m_waitingCategories = std::move(find.categories);
    m_waitingLocations = std::move(find.locations);
    m_nextLocation = 0;
    if (adding())
        addBatch();
}

void MonitorClipboardWindow::addBatch()
{
    // A failed add shows a message, while which the window may be closed (the session ending); the
    // step then only ends its batch.
    const QPointer<MonitorClipboardWindow> alive(this);
    bool failed = false;
    {
        const RunStep::Scope recording(m_undoStep);
        // Without a transaction (the engine cannot frame one) each add commits by itself.
        const bool framed = m_writes.begin(m_store.locations().fileManager().file());
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < kBatchSize && adding() && !failed && clock.elapsed() < WriteBatch::kStepMs; ++n) {
            if (!m_waitingCategories.isEmpty()) {
                failed = !addCategory(m_waitingCategories.takeFirst());
            } else {
                const LocationRecord location = m_waitingLocations[m_nextLocation++];
                const Outcome o = addLocation(location);
                if (o == Outcome::Done) {
                    ++m_addedInBatch;
                    m_lastInBatch = location.location;
                }
                failed = o == Outcome::Failed || o == Outcome::Busy || o == Outcome::NotOpen;
                // The quiet add shows nothing; a write that failed is said once (27 for a damaged
                // file was said by the file manager).
                FileManager& locations = m_store.locations().fileManager();
                if (failed && o != Outcome::NotOpen && locations.lastError().result != EngineResult::Damaged)
                    m_store.reporter().report(Message::RecordInsertError,
                                              locations.messageArgs(locations.lastError()));
            }
            if (!alive)
                break;
        }
        if (!framed)
            countAdded(true);
        // A write that failed (a full disk, a damaged file) ends what this copy brought: the batch is
        // rolled back and nothing is counted that is not stored.
        if (failed) {
            m_writes.rollback();
            countAdded(false);
            m_waitingCategories.clear();
            m_waitingLocations.clear();
            m_nextLocation = 0;
        } else if (!adding() || m_writes.due() || !alive) {
            endBatch();
        } else {
            m_writes.hold([this] {
                const RunStep::Scope recording(m_undoStep);
                endBatch();
            });
        }
    }
    if (!alive)
        return;
    if (!adding()) {
        m_waitingLocations.clear();
        m_nextLocation = 0;
    }
    showAdded();
    if (adding())
        m_batch.start();
}

void MonitorClipboardWindow::endBatch()
{
    countAdded(m_writes.commit().ok());
    m_writes.rollback();
}

void MonitorClipboardWindow::countAdded(bool stored)
{
    const int added = std::exchange(m_addedInBatch, 0);
    if (stored && added > 0) {
        m_added += added;
        m_lastStored = m_lastInBatch;
    }
    showAdded();
}

void MonitorClipboardWindow::showAdded()
{
    if (addedCount() > 0)
        m_status->setText(cutToWidth(QStringLiteral("Added %1:  ").arg(addedCount()) +
                                         (m_addedInBatch > 0 ? m_lastInBatch : m_lastStored),
                                     kStatusWidth));
}

bool MonitorClipboardWindow::isStored(const QString& location)
{
    LocationRecord url;
    url.location = location;
    return m_store.locations().fileManager().tryFetch(LocationKey::ByLocation, url) == Outcome::Done;
}

bool MonitorClipboardWindow::addCategory(const QString& category)
{
    CategoryRecord cat;
    cat.category = category;
    FileManager& categories = m_store.categories().fileManager();
    if (categories.tryFetch(CategoryKey::ByCategory, cat) == Outcome::Done)
        return true;
    cat = CategoryRecord{};
    cat.category = category;
    // The ordinary insert: a category that cannot be added is reported.
    const Outcome o = categories.insert(cat, InsertMode::Ordinary);
    return o != Outcome::Failed && o != Outcome::Busy && o != Outcome::NotOpen;
}

Outcome MonitorClipboardWindow::addLocation(const LocationRecord& location)
{
    return m_store.locations().fileManager().insert(location, InsertMode::Quiet);
}

} // namespace zendrel
