#include "engine/links/LinkResults.h"
#include "gui/common/ListEnhancer.h"
#include "gui/links/DuplicatesWindow.h"
#include "gui/links/LinkCheckWindow.h"
#include "store/DataDictionary.h"
#include "store/ProcedureNames.h"
#include "support/gui/BrowseFixture.h"
#include "support/gui/ProgramFrame.h"
#include "support/LocalWebServer.h"
#include "support/StoreFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

namespace {

qint64 positionOf(StoreFixture& f, const QString& address)
{
    LocationRecord r;
    r.location = address;
    FileManager& fm = f.store->locations().fileManager();
    return fm.tryFetch(LocationKey::ByLocation, r) == Outcome::Done ? fm.current().position : -1;
}

KeyedFile& locations(StoreFixture& f)
{
    FileManager& fm = f.store->locations().fileManager();
    fm.ensureOpen();
    return *fm.file();
}

} // namespace

class tst_LinkWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Straight to the test's own servers, whatever proxy the environment names.
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    void checkShowsOutcomesAndUsesNewAddress();
    void stopKeepsWhatWasFound();
    void duplicatesAreMergedIntoTheTickedOne();
    void browseShowsEachOutcome();
    void openedFromTheBrowseMenuAndTheList();
};

void tst_LinkWindows::checkShowsOutcomesAndUsesNewAddress()
{
    LocalWebServer server;
    server.route("/ok", {});
    server.route("/old", {.status = 301, .location = "/ok2"});
    server.route("/ok2", {});
    server.route("/gone", {.status = 404});
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (const char* path : {"/ok", "/old", "/gone"})
        QVERIFY(f.addLocation(server.url(QString::fromLatin1(path)), QStringLiteral("Web")));
    LinkCheckWindow window(*f.store);
    window.show();
    QVERIFY(!window.useNewAddressButton()->isEnabled());
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QCOMPARE(window.outcomeCount(LinkOutcome::Ok)->text(), QStringLiteral("1"));
    QCOMPARE(window.outcomeCount(LinkOutcome::Moved)->text(), QStringLiteral("1"));
    QCOMPARE(window.outcomeCount(LinkOutcome::Gone)->text(), QStringLiteral("1"));
    QCOMPARE(window.progressBar()->value(), 3);
    QVERIFY(window.summaryText()->text().startsWith(QStringLiteral("Checked 3 locations: 1 ok, 1 moved")));
    QVERIFY(window.startButton()->isEnabled());
    QVERIFY(!window.stopButton()->isEnabled());

    QVERIFY(window.useNewAddressButton()->isEnabled());
    QTest::mouseClick(window.useNewAddressButton(), Qt::LeftButton);
    QCOMPARE(window.summaryText()->text(), QStringLiteral("1 address replaced by its new one."));
    QCOMPARE(positionOf(f, server.url(QStringLiteral("/old"))), -1);
    QVERIFY(positionOf(f, server.url(QStringLiteral("/ok2"))) > 0);
    QVERIFY(!window.useNewAddressButton()->isEnabled());
}

void tst_LinkWindows::stopKeepsWhatWasFound()
{
    LocalWebServer server;
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    for (int i = 0; i < 20; ++i) {
        server.route("/p" + QByteArray::number(i), {.delayMs = 30});
        QVERIFY(f.addLocation(server.url(QStringLiteral("/p%1").arg(i)), QStringLiteral("Web")));
    }
    LinkCheckWindow window(*f.store);
    window.setLimits({.perHost = 1, .total = 1});
    window.show();
    QSignalSpy finished(&window, &LinkCheckWindow::runFinished);
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    QVERIFY(window.stopButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.progressBar()->value() >= 2, 10000);
    QTest::mouseClick(window.stopButton(), Qt::LeftButton);
    QVERIFY(finished.wait(5000));
    QVERIFY(window.summaryText()->text().startsWith(QStringLiteral("Stopped after ")));
    std::vector<LinkResult> kept;
    QVERIFY(LinkResults(locations(f)).all(&kept).ok());
    QVERIFY(kept.size() >= 2 && kept.size() < 20);
}

void tst_LinkWindows::duplicatesAreMergedIntoTheTickedOne()
{
    StoreFixture f;
    QVERIFY(f.addCategory(QStringLiteral("Web")));
    QVERIFY(f.addLocation(QStringLiteral("https://example.org/a"), QStringLiteral("Web"), QStringLiteral("A"),
                          3));
    QVERIFY(f.addLocation(QStringLiteral("https://www.example.org/a/"), QStringLiteral("Web"),
                          QStringLiteral("The longest"), 7));
    QVERIFY(
        f.addLocation(QStringLiteral("https://example.org/b"), QStringLiteral("Web"), QStringLiteral("B")));
    DuplicatesWindow window(*f.store);
    window.show();
    QTreeWidget* groups = window.groupList();
    QCOMPARE(groups->topLevelItemCount(), 1);
    QTreeWidgetItem* group = groups->topLevelItem(0);
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->checkState(DuplicatesWindow::Location), Qt::Checked);
    // Ticking the second keeps it alone.
    group->child(1)->setCheckState(DuplicatesWindow::Location, Qt::Checked);
    QCOMPARE(group->child(0)->checkState(DuplicatesWindow::Location), Qt::Unchecked);
    groups->setCurrentItem(group->child(1));
    QTest::mouseClick(window.mergeButton(), Qt::LeftButton);
    QCOMPARE(groups->topLevelItemCount(), 0);
    QCOMPARE(positionOf(f, QStringLiteral("https://example.org/a")), -1);
    LocationRecord kept;
    kept.location = QStringLiteral("https://www.example.org/a/");
    QCOMPARE(f.store->locations().fileManager().tryFetch(LocationKey::ByLocation, kept), Outcome::Done);
    QCOMPARE(kept.description, QStringLiteral("The longest"));
    QCOMPARE(kept.rating, 7);
    QVERIFY(window.statusText()->text().contains(QStringLiteral("Merged 1 location into the one kept.")));
}

// The outcome at the start of the Location column, in words in its tooltip and for a screen reader;
// "status:gone" in the Find box lists the gone one alone.
void tst_LinkWindows::browseShowsEachOutcome()
{
    BrowseFixture fixture;
    LocationsBrowse* browse = fixture.open();
    const QStringList listed = BrowseFixture::locations(*browse);
    QVERIFY(listed.size() >= 2);
    const QString gone = listed.at(0), fine = listed.at(1);
    QVERIFY(
        LinkResults(locations(fixture.data))
            .write({{positionOf(fixture.data, gone), gone, 1767225600, LinkOutcome::Gone, 404, gone, false},
                    {positionOf(fixture.data, fine), fine, 1767225600, LinkOutcome::Ok, 200, fine, false}})
            .ok());
    CatalogueChange change;
    change.many = true;
    fixture.data.store->changes().publish(change);
    fixture.data.store->changes().deliver();
    PagedListModel* model = browse->model();
    QTRY_VERIFY(!model->data(model->index(0, LocationColumns::Location), Qt::DecorationRole).isNull());
    const QModelIndex first = model->index(0, LocationColumns::Location);
    QVERIFY(
        model->data(first, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Gone (404), checked ")));
    QCOMPARE(model->data(first, Qt::AccessibleTextRole).toString(), gone + QStringLiteral(", link gone"));
    QVERIFY(model->data(model->index(0, LocationColumns::Description), Qt::DecorationRole).isNull());
    QCOMPARE(model->data(model->index(1, LocationColumns::Location), Qt::AccessibleTextRole).toString(),
             fine + QStringLiteral(", link ok"));

    browse->findBox()->setText(QStringLiteral("status:gone"));
    QTRY_COMPARE(BrowseFixture::locations(*browse), QStringList{gone});
}

// "Check Links..." and "Find Duplicates..." from the frame's Browse menu and from the list's right-click
// menu.
void tst_LinkWindows::openedFromTheBrowseMenuAndTheList()
{
    ProgramFrame f;
    f.frame.show();
    QMenu* browseMenu = nullptr;
    for (QAction* a : f.frame.menuBar()->actions())
        if (a->text() == QStringLiteral("&Browse"))
            browseMenu = a->menu();
    QVERIFY(browseMenu);
    const auto item = [](QMenu* menu, const QString& text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == text)
                return a;
        return nullptr;
    };
    QAction* check = item(browseMenu, QStringLiteral("Check Links..."));
    QVERIFY(check);
    check->trigger();
    QTRY_VERIFY(f.frame.findChild<LinkCheckWindow*>());

    f.frame.startWindow(QString::fromLatin1(Procedure::BrowseZENDRL));
    LocationsBrowse* browse = nullptr;
    QTRY_VERIFY((browse = f.frame.findChild<LocationsBrowse*>()));
    QMenu* menu = browse->enhancer()->menu(LocationColumns::Location);
    QAction* duplicates = item(menu, QStringLiteral("Find Duplicates..."));
    QVERIFY(duplicates);
    QVERIFY(item(menu, QStringLiteral("Check Links...")));
    duplicates->trigger();
    delete menu;
    QTRY_VERIFY(f.frame.findChild<DuplicatesWindow*>());
}

QTEST_MAIN(tst_LinkWindows)
#include "tst_LinkWindows.moc"
