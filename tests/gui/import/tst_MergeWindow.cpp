/*
 * Merges another database file into the fixture's store through the merge window and checks what
 * the window reports, stores and remembers. The set-up before each test makes a new store holding
 * one category, News; open() then shows a window on it, and runMerge() clicks OK and waits for the
 * end of the run. Results are read from the summary text, from the recorded messages and from the
 * settings. The window works on the store it was given, so it has to be destroyed first.
 */
#include "database/KeyedFile.h"
#include "gui/common/ProgressWindow.h"
#include "gui/import/MergeWindow.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "platform/WindowPositionStore.h"
#include "support/DesktopDouble.h"
#include "support/FileDialogDouble.h"
#include "support/StoreFixture.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

class tst_MergeWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheDefaultName();
    void nameWithoutTheLocationsFileIsRefused_data();
    void nameWithoutTheLocationsFileIsRefused();
    void browseTakesTheChosenFile();
    void mergeRunsAndShowsTheSummary();
    void mergeWithItselfAsksOnceAndCountsTheRest();
    void addMissingCategoriesIsRemembered();

private:
    // The window stays owned by m_window; the pointer is good until the next open() or reset. Null
    // means that it never became visible on screen.
    MergeWindow* open();
    void runMerge(MergeWindow* window);

    // Declared before the window so that, even without cleanup(), the store would be destroyed
    // after it.
    std::unique_ptr<StoreFixture> m_f;
    std::unique_ptr<WindowPositionStore> m_positions;
    std::unique_ptr<DesktopDouble> m_desktop;
    std::unique_ptr<FileDialogDouble> m_dialog;
    std::unique_ptr<MergeWindow> m_window;
};

// Qt Test calls this before each test function and again for each data row, so nothing is carried
// over in the store. A check that fails here keeps the test itself from running.
void tst_MergeWindow::init()
{
    m_f = std::make_unique<StoreFixture>();
    // The settings path comes from the fixture's folder, so the store fixture has to be built
    // first.
    m_positions =
        std::make_unique<WindowPositionStore>(m_f->folder.settingsPath() + QStringLiteral("/zndl.INI"));
    m_desktop = std::make_unique<DesktopDouble>();
    m_dialog = std::make_unique<FileDialogDouble>();
    QVERIFY(m_f->addCategory(QStringLiteral("News")));
    // Tests count messages exactly, so whatever the set-up produced is dropped.
    m_f->messages.clear();
}

void tst_MergeWindow::cleanup()
{
    // Window before store, for the window was given a reference to it. The other doubles stay
    // until the next init() replaces them.
    m_window.reset();
    m_f.reset();
}

MergeWindow* tst_MergeWindow::open()
{
    m_window = std::make_unique<MergeWindow>(*m_f->store, *m_positions, *m_dialog, *m_desktop);
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get()) ? m_window.get() : nullptr;
}

void tst_MergeWindow::runMerge(MergeWindow* window)
{
    // The spy must be in place before the click. A check that fails in here leaves only this
    // helper, and the calling test goes on to its own checks.
    QSignalSpy finished(window, &MergeWindow::mergeFinished);
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
}

void tst_MergeWindow::opensOnTheDefaultName()
{
    MergeWindow* w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Import from Zendrel Database"));
    QCOMPARE(w->fileEntry()->text(), QStringLiteral("URL_L.TPS"));
    QCOMPARE(w->fileEntry()->maxLength(), 255);
    QVERIFY(!w->addCategoriesBox()->isChecked());
}

void tst_MergeWindow::nameWithoutTheLocationsFileIsRefused_data()
{
    // One row is a well-formed name of the wrong file, the other no name at all; both must end in
    // the same refusal.
    QTest::addColumn<QString>("name");
    QTest::newRow("another file") << "URL_C.TPS";
    QTest::newRow("blank, as a cancelled dialog leaves it") << "";
}

void tst_MergeWindow::nameWithoutTheLocationsFileIsRefused()
{
    QFETCH(QString, name);
    MergeWindow* w = open();
    w->fileEntry()->setText(name);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    QCOMPARE(m_f->messages.captions(), QStringList{"Cannot Import"});
    QCOMPARE(m_f->messages.shown().front().text,
             QStringLiteral("You can only import from databases created by Zendrel version 1.5 and above."));
    // The refusal comes before the run begins, so no progress window was ever made. The focus goes
    // back to the name so that it can be corrected.
    QVERIFY(!w->findChild<ProgressWindow*>());
    QVERIFY(w->fileEntry()->hasFocus() || QApplication::focusWidget() == w->fileEntry());
}

void tst_MergeWindow::browseTakesTheChosenFile()
{
    MergeWindow* w = open();
    // The chosen path is taken as it is; nothing at this point checks that the file exists.
    m_dialog->answerWith(QStringLiteral("/elsewhere/URL_L.TPS"));
    QTest::mouseClick(w->browseButton(), Qt::LeftButton);
    QCOMPARE(m_dialog->lastTitle, QStringLiteral("Choose a File"));
    QCOMPARE(m_dialog->lastTypes, QStringList{"Zendrel Database (URL_L.TPS)"});
    QCOMPARE(w->fileEntry()->text(), QStringLiteral("/elsewhere/URL_L.TPS"));
    // A cancelled dialog empties the entry, even though it held a chosen path.
    m_dialog->answerWith(QString());
    QTest::mouseClick(w->browseButton(), Qt::LeftButton);
    QCOMPARE(w->fileEntry()->text(), QString());
    // Checked after both dialogs: neither choosing nor cancelling may leave the program in another
    // current directory.
    QCOMPARE(m_desktop->current(), QString::fromLatin1(DesktopDouble::kStartDirectory));
}

void tst_MergeWindow::mergeRunsAndShowsTheSummary()
{
    QTemporaryDir otherFolder;
    QByteArray before;
    {
        // The second store gets its own messages so that nothing it says is counted among those of
        // the merge. The block closes and destroys it before the file is hashed, so the bytes on
        // disk are final.
        ScriptedMessages quiet;
        Store other(otherFolder.path(), quiet);
        other.categories().open();
        other.locations().open();
        CategoryRecord news;
        news.category = QStringLiteral("News");
        QCOMPARE(other.categories().fileManager().insert(news), Outcome::Done);
        LocationRecord merged;
        merged.location = QStringLiteral("http://merged.example/");
        merged.description = QStringLiteral("Merged");
        merged.category = QStringLiteral("News");
        QCOMPARE(other.locations().fileManager().insert(merged), Outcome::Done);
        other.locations().close();
        other.categories().close();
    }
    // Only the file name is put in capitals, giving URL_L.TPS; the folder's path keeps its case.
    const QString path = QDir(otherFolder.path()).filePath(QStringLiteral("url_l.tps").toUpper());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taken before the merge and compared at the end, to prove that the source is only read.
    before = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    file.close();

    MergeWindow* w = open();
    w->fileEntry()->setText(path);
    runMerge(w);
    QVERIFY2(w->summaryText()->text().startsWith(QLatin1String("Read 1: added 1, already stored 0")),
             qPrintable(w->summaryText()->text()));
    QVERIFY(m_f->messages.shown().empty());
    QVERIFY(w->isVisible()); // stays open for another merge
    QVERIFY(m_positions->restore(QString::fromLatin1(MergeWindow::kRunSection)).geometry.has_value());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
}

void tst_MergeWindow::mergeWithItselfAsksOnceAndCountsTheRest()
{
    {
        // One transaction spans the 700 inserts and is committed before the file is closed below.
        EngineTransaction bulk(m_f->store->engine(), 1000);
        for (int i = 0; i < 700; ++i)
            QVERIFY(m_f->addLocation(QStringLiteral("http://s%1.example/").arg(i), QStringLiteral("News")));
        QVERIFY(bulk.commit().ok());
    }
    // The store's own locations file is about to be named as the source too, so it is closed
    // first.
    m_f->store->locations().close();
    m_f->messages.clear();
    // One answer is enough. All 700 locations are stored already; the first asks, and the other
    // 699 are only counted, which is the number the summary gives.
    m_f->messages.answerNext(MessageAnswer::Yes);
    MergeWindow* w = open();
    w->fileEntry()->setText(m_f->folder.file(QStringLiteral("URL_L.TPS")));
    runMerge(w);
    QCOMPARE(m_f->messages.shown().size(), std::size_t(1));
    QVERIFY2(w->summaryText()->text().contains(QLatin1String("already stored 700")),
             qPrintable(w->summaryText()->text()));
    QVERIFY(w->summaryText()->text().contains(QLatin1String("Messages not shown again: 699")));
}

void tst_MergeWindow::addMissingCategoriesIsRemembered()
{
    MergeWindow* w = open();
    w->addCategoriesBox()->setChecked(true);
    // The choice is written when the window is destroyed, without a merge having been run. The
    // next window reads it back.
    m_window.reset();
    QCOMPARE(IniFile(settingsFile(QStringLiteral("ZENDRL.INI"))).value("ImportZENDRL", "AddCategories"),
             QStringLiteral("1"));
    QVERIFY(open()->addCategoriesBox()->isChecked());
}

QTEST_MAIN(tst_MergeWindow)
#include "tst_MergeWindow.moc"
