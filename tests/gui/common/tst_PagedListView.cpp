/*
 * Sends keys, clicks and drops to a PagedListView and checks the requests it signals and the row
 * it highlights. init builds the chain the view works on, from a store filled with categories,
 * through a PagedListModel in category order, to a shown view. The list is longer than one page,
 * so moving to its ends makes the model fetch other rows. Most checks go through highlighted(),
 * which names the category in the current row.
 */
#include "engine/lists/PagedListModel.h"
#include "gui/common/PagedListView.h"
#include "store/DataDictionary.h"
#include "support/StoreFixture.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace zendrel;
using test::StoreFixture;

// Both types are columns of the test table below, and QtTest passes its values through QVariant,
// which needs them known as metatypes.
Q_DECLARE_METATYPE(zendrel::ChangeKey)
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// More than one page of rows, so that the end of the list lies beyond the first page.
constexpr int kCategories = PagedListModel::kPageRows + 50;

// Pads the number to three digits so that names sort as their numbers do: 7 gives "Cat 007", which
// comes before "Cat 010". This holds up to 999.
QString nameOf(int i)
{
    return QStringLiteral("Cat %1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

// The keys of the one list view, as each list sets it up: which key asks for a change, the ends of
// the whole list, the locator, and dropped files only where the owner takes them.
class tst_PagedListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysAskForInsertChangeAndDelete_data();
    void keysAskForInsertChangeAndDelete();
    void homeAndEndGoToTheEndsOfTheWholeList();
    void typingLocatesOnTheLocatorField();
    void columnsAreDrawnAsDesigned();
    void filesAreTakenOnlyWhereAccepted();

private:
    // Empty when the model has no record for the current row.
    QString highlighted() const;

    std::unique_ptr<StoreFixture> m_f;
    std::unique_ptr<PagedListModel> m_model;
    // Declared last, after the model it shows and the fixture the model reads from, so that
    // members also go in a workable order.
    std::unique_ptr<PagedListView> m_list;
};

void tst_PagedListView::init()
{
    m_f = std::make_unique<StoreFixture>();
    QVERIFY(m_f->store->categories().fileManager().ensureOpen());
    EngineTransaction transaction(m_f->store->engine(), 2000);
    // Added from the highest number down, so the order in the list can come only from the key and
    // not from the order of adding.
    for (int i = kCategories - 1; i >= 0; --i)
        QVERIFY(m_f->addCategory(nameOf(i), QStringLiteral("about %1").arg(i)));
    // Sorts after every "Cat" name, which gives the list a last row that End and the locator can
    // be tested with.
    QVERIFY(m_f->addCategory(QStringLiteral("zebra")));
    QVERIFY(transaction.commit().ok());
    m_model = std::make_unique<PagedListModel>(
        m_f->store->categories().fileManager(), m_f->store->reporter(),
        std::vector<ListColumn>{{{QStringLiteral("Category"), 120, 0, 0}, CategoryField::Category, 30},
                                {{QStringLiteral("D"), 4, 1, 2}, CategoryField::Description, 0}});
    m_model->setKeyOrder(CategoryKey::ByCategory);
    m_list = std::make_unique<PagedListView>();
    m_list->setListModel(m_model.get());
    m_list->resize(400, 300);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    m_list->refresh();
}

void tst_PagedListView::cleanup()
{
    // The view goes before the model it shows, and the model before the store whose file manager
    // it was given.
    m_list.reset();
    m_model.reset();
    m_f.reset();
}

QString tst_PagedListView::highlighted() const
{
    const StoredRecord* r = m_model->record(m_list->currentRow());
    return r ? r->values[CategoryField::Category].toString() : QString();
}

// Each row names the key set to ask for a change, the key pressed with or without Ctrl, and the
// one request expected. The same Ctrl+Enter asks for a change or a launch depending on the first
// of these.
void tst_PagedListView::keysAskForInsertChangeAndDelete_data()
{
    QTest::addColumn<ChangeKey>("changeKey");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("asked"); // empty: nothing
    QTest::newRow("Enter changes") << ChangeKey::Enter << Qt::Key_Return << false << "change";
    QTest::newRow("Ctrl+Enter too") << ChangeKey::Enter << Qt::Key_Enter << true << "change";
    QTest::newRow("Enter changes where Ctrl+Enter launches")
        << ChangeKey::EnterCtrlLaunches << Qt::Key_Return << false << "change";
    QTest::newRow("Ctrl+Enter launches")
        << ChangeKey::EnterCtrlLaunches << Qt::Key_Return << true << "launch";
    QTest::newRow("Ctrl+Enter on the keypad launches")
        << ChangeKey::EnterCtrlLaunches << Qt::Key_Enter << true << "launch";
    QTest::newRow("Insert") << ChangeKey::EnterCtrlLaunches << Qt::Key_Insert << false << "insert";
    QTest::newRow("Delete") << ChangeKey::Enter << Qt::Key_Delete << false << "delete";
    QTest::newRow("Ctrl+Delete asks nothing") << ChangeKey::Enter << Qt::Key_Delete << true << "";
}

void tst_PagedListView::keysAskForInsertChangeAndDelete()
{
    QFETCH(ChangeKey, changeKey);
    QFETCH(Qt::Key, key);
    QFETCH(bool, control);
    QFETCH(QString, asked);
    m_list->setChangeKey(changeKey);
    QSignalSpy insert(m_list.get(), &PagedListView::insertRequested);
    QSignalSpy change(m_list.get(), &PagedListView::changeRequested);
    QSignalSpy remove(m_list.get(), &PagedListView::deleteRequested);
    QSignalSpy launch(m_list.get(), &PagedListView::launchRequested);
    QTest::keyClick(m_list.get(), key, control ? Qt::ControlModifier : Qt::NoModifier);
    // All four signals are counted for every key, so a key that asks for the right thing and
    // something else as well fails too.
    QCOMPARE(insert.count(), asked == QLatin1String("insert") ? 1 : 0);
    QCOMPARE(change.count(), asked == QLatin1String("change") ? 1 : 0);
    QCOMPARE(remove.count(), asked == QLatin1String("delete") ? 1 : 0);
    QCOMPARE(launch.count(), asked == QLatin1String("launch") ? 1 : 0);

    // A double click on a row changes it, whatever the key.
    const QRect cell = m_list->visualRect(m_model->index(2, 0));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, cell.center());
    // The count includes the key press above: two if that key already asked for a change,
    // otherwise one from the double click alone.
    QCOMPARE(change.count(), asked == QLatin1String("change") ? 2 : 1);
    QCOMPARE(highlighted(), nameOf(2));
}

void tst_PagedListView::homeAndEndGoToTheEndsOfTheWholeList()
{
    QCOMPARE(highlighted(), nameOf(0));
    QTest::keyClick(m_list.get(), Qt::Key_End);
    QCOMPARE(highlighted(), QStringLiteral("zebra"));
    QVERIFY(m_model->isAtEnd());
    // With the last row in hand the first is no longer held, which shows that End moved the model
    // and not just the highlight.
    QVERIFY(!m_model->isAtStart());
    QTest::keyClick(m_list.get(), Qt::Key_Up);
    QCOMPARE(highlighted(), nameOf(kCategories - 1));
    // Home takes the same way with Ctrl held, and has to bring back the first rows, which the
    // model had let go.
    QTest::keyClick(m_list.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(highlighted(), nameOf(0));
    QVERIFY(m_model->isAtStart());
}

void tst_PagedListView::typingLocatesOnTheLocatorField()
{
    // Without a locator field, typing moves nothing.
    QTest::keyClick(m_list.get(), Qt::Key_Z);
    QCOMPARE(highlighted(), nameOf(0));
    m_list->setLocatorField(CategoryField::Category);
    // A capital Z finds "zebra", so the locator takes no account of case.
    QTest::keyClick(m_list.get(), Qt::Key_Z, Qt::ShiftModifier);
    QCOMPARE(highlighted(), QStringLiteral("zebra"));
    QTest::keyClick(m_list.get(), Qt::Key_Q); // nothing begins with it: the highlight stays
    QCOMPARE(highlighted(), QStringLiteral("zebra"));
    // Several names begin with "c", and the first of them is taken. The q that found nothing is
    // not kept: "qc" would match no name.
    QTest::keyClick(m_list.get(), Qt::Key_C);
    QCOMPARE(highlighted(), nameOf(0));
}

void tst_PagedListView::columnsAreDrawnAsDesigned()
{
    const QHeaderView* header = m_list->horizontalHeader();
    QCOMPARE(m_list->statusTip(), QStringLiteral("Browsing Records"));
    // The designed width is a lower bound here, so the column may also be drawn wider.
    QVERIFY(header->sectionSize(0) >= 120);
    // Never narrower than its heading.
    QVERIFY(header->sectionSize(1) >= header->sectionSizeHint(1));
    QVERIFY(!m_list->showGrid());
    QVERIFY(m_list->verticalHeader()->isHidden());
}

void tst_PagedListView::filesAreTakenOnlyWhereAccepted()
{
    QVERIFY(!m_list->viewport()->acceptDrops());
    m_list->acceptDrops();
    QVERIFY(m_list->viewport()->acceptDrops());
    QSignalSpy dropped(m_list.get(), &PagedListView::contentsDropped);
    QMimeData data;
    // Only the address of the file is dropped; the test does not create the file.
    data.setUrls({QUrl::fromLocalFile(m_f->folder.file(QStringLiteral("Daily.url")))});
    const QPoint at = m_list->viewport()->rect().center();
    // A drag enters before it drops, and accepting the enter event is what tells the source that a
    // drop is possible here.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_list->viewport(), &drop);
    QCOMPARE(dropped.count(), 1);
    const auto contents = dropped.first().first().value<DropContents>();
    QCOMPARE(contents.files.size(), 1);
    QVERIFY(contents.files.first().endsWith(QLatin1String("Daily.url")));

    // Nothing a location could be made of is refused at once.
    QMimeData text;
    // Neither a file nor an address, so the drag is turned away on entering and no drop is tried.
    text.setText(QStringLiteral("two words"));
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_list->viewport(), &refused);
    QVERIFY(!refused.isAccepted());
}

QTEST_MAIN(tst_PagedListView)
#include "tst_PagedListView.moc"
