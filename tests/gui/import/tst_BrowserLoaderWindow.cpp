/*
 * Drives the window that loads bookmarks from browser profiles, over a temporary home folder with
 * one Firefox and one Chrome profile that hold the same five addresses. Every test makes a store
 * and a caller widget and opens the window over the caller with start(). The loading tests then
 * wait for loadFinished, whose argument is a list with one summary per checked profile, and
 * compare it with the store and the progress window. init() and cleanup() run around every test
 * and prove that loading leaves the browsers' own files unchanged.
 */
#include "gui/import/BrowserLoaderWindow.h"
#include "platform/WindowPositionStore.h"
#include "support/BrowserFixtures.h"
#include "support/gui/ProgressWindowCatcher.h"
#include "support/StoreFixture.h"

#include <QLabel>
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
    void cancelStopsTheLoadAndKeepsWhatWasAdded();
    void nothingFoundSaysWhere();

private:
    // Replaced by init() before each test, which also deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> m_home;
    // The bytes of both bookmark files as they were before the test, for cleanup() to compare.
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

void tst_BrowserLoaderWindow::cleanup()
{
    // Runs after a failed test too. A byte-for-byte comparison catches any write to the files,
    // even one that keeps the bookmarks the same.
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
    // Turns null when the window is deleted, which shows that closing it also frees it. The plain
    // pointer must not be used after that.
    QPointer<BrowserLoaderWindow> alive(window);
    QSignalSpy loaded(window, &BrowserLoaderWindow::loadFinished);
    window->start();
    QCOMPARE(window->windowTitle(), QStringLiteral("Web Browsers"));
    // The caller stays disabled as long as the window is open; the end of the test checks that it
    // is enabled again.
    QVERIFY(!caller.isEnabled());
    QTreeWidget* list = window->profileList();
    // Polled, so the list may be filled after start() has returned.
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Firefox"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("default-release"));
    // The columns are browser, profile and number of bookmarks; the check box is in the first.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("5"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Google Chrome"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Person 1"));
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
    QVERIFY(window->loadButton()->isEnabled());

    // Only Chrome's bookmarks, loaded in the progress window, which shows where the load has come.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Made before the load begins, so that it is there when the progress window appears.
    ProgressWindowCatcher progress(*window);
    // This load is started from the keyboard, the later ones by a click, so both ways are covered.
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    // wait() counts only signals that come after it is called, so the load has to finish after the
    // key press has been handled, not within it.
    QVERIFY(loaded.wait(10000));
    QVERIFY(progress.finished);
    // The first front() is the first emission, the second its first argument.
    const QStringList summaries = loaded.front().front().toStringList();
    QCOMPARE(summaries.size(), 1);
    QVERIFY2(summaries.front().startsWith("Google Chrome Person 1: 5 bookmarks read: 5 locations added"),
             qPrintable(summaries.front()));
    QVERIFY(window->statusText()->text().contains("5 locations added"));
    QCOMPARE(progress.barAtEnd, 100);
    QCOMPARE(progress.percentAtEnd, QStringLiteral("100% Completed"));
    QTRY_VERIFY(!progress.window());
    QVERIFY(window->isEnabled());
    QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    QVERIFY(alive); // stays open with its summary
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks bar")), 1);
    // Firefox's folder name is absent from the store: the unchecked profile was left alone.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks Toolbar")), 0);

    // Another profile is loaded without opening the window anew; what its summary leaves out is said.
    QVERIFY(window->loadButton()->isEnabled());
    QVERIFY(list->isEnabled());
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    ProgressWindowCatcher again(*window);
    window->loadButton()->click();
    QVERIFY(loaded.wait(10000));
    // The spy keeps the earlier emission, so the latest load is at the back.
    const QString firefox = loaded.back().front().toStringList().front();
    // The two profiles hold the same addresses: the second load passes them over.
    QVERIFY2(
        firefox.startsWith("Firefox default-release: 5 bookmarks read: 0 locations added, 5 passed over"),
        qPrintable(firefox));
    QVERIFY2(firefox.contains(QLatin1String(BrowserLoaderWindow::kLeftOutExplained)), qPrintable(firefox));
    // A profile loaded before is read again from its file.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    ProgressWindowCatcher third(*window);
    window->loadButton()->click();
    QVERIFY(loaded.wait(10000));
    const QString chromeAgain = loaded.back().front().toStringList().front();
    // 5 read with 0 added: the file was gone through again, but its addresses have been stored
    // since the first load.
    QVERIFY2(chromeAgain.startsWith("Google Chrome Person 1: 5 bookmarks read: 0 locations added"),
             qPrintable(chromeAgain));

    window->closeButton()->click();
    QTRY_VERIFY(!alive);
    QVERIFY(caller.isEnabled());
    // Closing the window has stored its place under its own section.
    QVERIFY(positions.restore(QString::fromLatin1(BrowserLoaderWindow::kProcedure)).geometry.has_value());
}

void tst_BrowserLoaderWindow::cancelStopsTheLoadAndKeepsWhatWasAdded()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    QWidget caller;
    caller.show();
    auto* window = new BrowserLoaderWindow(*f.store, positions, m_home->path(), &caller);
    QPointer<BrowserLoaderWindow> alive(window);
    QSignalSpy loaded(window, &BrowserLoaderWindow::loadFinished);
    window->start();
    QTreeWidget* list = window->profileList();
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    // The first profile is checked from the start, as the test above shows. With the second
    // checked too, something is left to stop after the first batch.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Firefox's bookmarks are in after the first batch; Cancel then stops the load before Chrome's.
    ProgressWindowCatcher progress(*window, ProgressWindowCatcher::FirstBatch::Cancel);
    window->loadButton()->click();
    QVERIFY(progress.caught());
    QCOMPARE(progress.title, QStringLiteral("Web Browsers"));
    QCOMPARE(progress.line, QStringLiteral("Loading bookmarks"));
    QCOMPARE(progress.startPercent, QStringLiteral("0% Completed"));
    // The caller here is the loader window, which is disabled while its progress window is open.
    QVERIFY(progress.callerDisabled);
    QVERIFY(loaded.wait(10000));
    // Firefox's 5 bookmarks of 10 in all, one profile of two, make 50 percent.
    QCOMPARE(progress.percentAfterFirstBatch, QStringLiteral("50% Completed"));
    const QStringList summaries = loaded.front().front().toStringList();
    // A stopped load still reports on both profiles: the first as finished, the second marked as
    // stopped with nothing added.
    QCOMPARE(summaries.size(), 2);
    QVERIFY2(summaries[0].startsWith("Firefox default-release: 5 bookmarks read: 5 locations added"),
             qPrintable(summaries[0]));
    QVERIFY2(summaries[1].startsWith("Google Chrome Person 1: stopped; 5 bookmarks read: 0 locations added"),
             qPrintable(summaries[1]));
    QCOMPARE(window->statusText()->text(), summaries.join(QLatin1Char('\n')));
    QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    QTRY_VERIFY(!progress.window());
    QVERIFY(alive);
    QVERIFY(window->isEnabled());
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks Toolbar")), 1);
    // Cancel takes back nothing: Firefox's folder stays filled, while Chrome's never got a
    // location.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Bookmarks bar")), 0);
    // The progress window keeps its place in a section of its own, apart from that of the loader
    // window.
    QVERIFY(
        positions.restore(QString::fromLatin1(BrowserLoaderWindow::kProgressSection)).geometry.has_value());

    window->closeButton()->click();
    QTRY_VERIFY(!alive);
    QVERIFY(caller.isEnabled());
}

void tst_BrowserLoaderWindow::nothingFoundSaysWhere()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    QWidget caller;
    caller.show();
    // Nothing is written at this path, so the search finds no profile, and the message has to name
    // the folder that was searched.
    const QString empty = f.folder.file(QStringLiteral("nobody"));
    auto* window = new BrowserLoaderWindow(*f.store, positions, empty, &caller);
    QPointer<BrowserLoaderWindow> alive(window);
    window->start();
    QTRY_VERIFY(window->statusText()->text().startsWith("No web browser profile was found in " + empty));
    QCOMPARE(window->profileList()->topLevelItemCount(), 0);
    QVERIFY(!window->loadButton()->isEnabled());
    // Escape closes and frees the window just as the Close button does in the other tests.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

QTEST_MAIN(tst_BrowserLoaderWindow)
#include "tst_BrowserLoaderWindow.moc"
