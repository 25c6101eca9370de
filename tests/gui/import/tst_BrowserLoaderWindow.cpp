/*
 * Drives the browser loader window against a made-up browser home and checks what the user sees
 * and what reaches the store. init() writes the home and remembers the bytes of the Firefox places
 * file and the Chrome bookmarks file; cleanup() compares them again, so a load that altered a
 * browser's own data would fail. The window is made modal to a small caller widget, begun with
 * start(), and then watched through the event loop, because listing, loading and closing may
 * finish later than the call that began them.
 */
#include "gui/import/BrowserLoaderWindow.h"
#include "platform/WindowPositionStore.h"
#include "support/BrowserFixtures.h"
#include "support/StoreFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

class tst_BrowserLoaderWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheProfilesAndLoadsTheCheckedOnes();
    void nothingFoundSaysWhere();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_places;
    QByteArray m_bookmarks;
};

void tst_BrowserLoaderWindow::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(writeBrowserHome(m_home->path()));
    m_places = fileBytes(firefoxPlacesIn(m_home->path()));
    m_bookmarks = fileBytes(chromeBookmarksIn(m_home->path()));
}

// Runs after each test, even a failed one. m_home still exists here; its directory is removed when
// the next init() replaces it or the test object goes.
void tst_BrowserLoaderWindow::cleanup()
{
    QCOMPARE(fileBytes(firefoxPlacesIn(m_home->path())), m_places);
    QCOMPARE(fileBytes(chromeBookmarksIn(m_home->path())), m_bookmarks);
}

void tst_BrowserLoaderWindow::listsTheProfilesAndLoadsTheCheckedOnes()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    QWidget caller;
    caller.show();
    auto* window = new BrowserLoaderWindow(*f.store, positions, m_home->path(), &caller);
    // The window frees itself once closed. The QPointer turns null at that moment, where a plain
    // pointer would dangle.
    QPointer<BrowserLoaderWindow> alive(window);
    QSignalSpy loaded(window, &BrowserLoaderWindow::loadFinished);
    window->start();
    QCOMPARE(window->windowTitle(), QStringLiteral("Web Browsers"));
    QVERIFY(!caller.isEnabled());
    QTreeWidget* list = window->profileList();
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Firefox"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("default-release"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("5"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Google Chrome"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Person 1"));
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
    QVERIFY(window->loadButton()->isEnabled());

    // Only Chrome's bookmarks.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // The key goes to the window, not to the button, so the load is started by its shortcut.
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    QVERIFY(loaded.wait(10000));
    const QStringList summaries = loaded.front().front().toStringList();
    // One profile stayed checked, so there is one summary, and Firefox's 5 entries must not add to
    // it.
    QCOMPARE(summaries.size(), 1);
    QVERIFY2(summaries.front().startsWith("Google Chrome Person 1: 5 bookmarks read: 5 locations added"),
             qPrintable(summaries.front()));
    QVERIFY(window->statusText()->text().contains("5 locations added"));
    QCOMPARE(window->progressBar()->value(), 100);
    QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    QVERIFY(alive); // stays open with its summary
    // Chrome's bar folder has arrived and Firefox's toolbar folder has not, which shows that the
    // unchecked profile was passed over.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks bar")), 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks Toolbar")), 0);

    window->closeButton()->click();
    QTRY_VERIFY(!alive);
    QVERIFY(caller.isEnabled());
    QVERIFY(positions.restore(QString::fromLatin1(BrowserLoaderWindow::kProcedure)).geometry.has_value());
}

void tst_BrowserLoaderWindow::nothingFoundSaysWhere()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    QWidget caller;
    caller.show();
    // Nothing is written at this path, so the search has no profile to find.
    const QString empty = f.folder.file(QStringLiteral("nobody"));
    auto* window = new BrowserLoaderWindow(*f.store, positions, empty, &caller);
    QPointer<BrowserLoaderWindow> alive(window);
    window->start();
    QTRY_VERIFY(window->statusText()->text().startsWith("No web browser profile was found in " + empty));
    QCOMPARE(window->profileList()->topLevelItemCount(), 0);
    QVERIFY(!window->loadButton()->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

QTEST_MAIN(tst_BrowserLoaderWindow)
#include "tst_BrowserLoaderWindow.moc"
