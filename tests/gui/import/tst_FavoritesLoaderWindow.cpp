/*
 * Drives the window that loads a folder of .url shortcut files into the store. Every test writes
 * the folder's path to the Favorites value of an INI file, builds a FavoritesFolder on it, starts
 * the loader over a caller widget and waits for loaderFinished, which carries a FavoritesSummary.
 * Since the loader closes by itself, results are read from that signal, the store and the recorded
 * messages, not from the window. Answers to questions and to the folder dialog have to be set
 * before start().
 */
#include "gui/import/FavoritesLoaderWindow.h"
#include "platform/FavoritesFolder.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "support/FileDialogDouble.h"
#include "support/gui/ProgressWindowCatcher.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QLabel>
#include <QList>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>

using namespace zendrel;
using namespace zendrel::test;

// QSignalSpy keeps signal arguments as QVariant; this declaration lets value<FavoritesSummary>()
// take the summary out again. It has to stand outside any namespace.
Q_DECLARE_METATYPE(zendrel::FavoritesSummary)

class tst_FavoritesLoaderWindow : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheFolderAndClosesByItself();
    void cancelStopsTheLoadAndKeepsWhatWasAdded();
    void aMissingFolderIsSaid_data();
    void aMissingFolderIsSaid();
    void anotherFolderCanBeChosen();
};

namespace {

// Writes the least a shortcut needs: the section line and a URL. False means that the file could
// not be opened or written. The QFile closes as it goes out of scope, so the file is complete on
// return.
bool writeShortcut(const QString& path, const QByteArray& url)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("[InternetShortcut]\r\nURL=" + url + "\r\n") > 0;
}

} // namespace

void tst_FavoritesLoaderWindow::loadsTheFolderAndClosesByItself()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    const QString folder = f.folder.file(QStringLiteral("Favorites"));
    // mkpath() makes the missing parents too, so this creates both Favorites and Links.
    QDir().mkpath(folder + QStringLiteral("/Links"));
    QFile top(folder + QStringLiteral("/Top.url"));
    QVERIFY(top.open(QIODevice::WriteOnly));
    top.write("[InternetShortcut]\r\nURL=http://top.example/\r\n");
    top.close();
    QFile news(folder + QStringLiteral("/Links/News.url"));
    QVERIFY(news.open(QIODevice::WriteOnly));
    news.write("[InternetShortcut]\r\nURL=http://news.example/\r\n");
    news.close();
    // A file that is not a shortcut, to show that it is not loaded as a location.
    QFile text(folder + QStringLiteral("/notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    const QString ini = f.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    // Written before the loader starts, so the path is in place when the loader asks for the
    // folder.
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), folder);
    FavoritesFolder favorites(ini);
    FileDialogDouble dialog;

    QWidget caller;
    caller.show();
    auto* loader = new FavoritesLoaderWindow(*f.store, positions, favorites, dialog, &caller);
    QPointer<FavoritesLoaderWindow> alive(loader);
    QSignalSpy finished(loader, &FavoritesLoaderWindow::loaderFinished);
    // The load runs in a progress window over the loader.
    ProgressWindowCatcher progress(*loader);
    // The load needs no click: start() is enough. The spy and the catcher therefore have to be in
    // place before it.
    loader->start();
    QCOMPARE(loader->windowTitle(), QStringLiteral("Loading URLs..."));
    QVERIFY(finished.wait(10000));
    QVERIFY(progress.finished);
    const auto summary = finished.front().front().value<FavoritesSummary>();
    QCOMPARE(summary.added, 2);
    // More is listed than loaded: 3 entries, of which 2 were shortcuts that gave a location.
    QCOMPARE(summary.listed, 3);
    QCOMPARE(progress.barAtEnd, 100);
    QCOMPARE(progress.percentAtEnd, QStringLiteral("100% Completed"));
    // From here on the loader pointer must not be used; the spy and the store still hold what the
    // load did.
    QTRY_VERIFY(!alive); // closed and freed by itself
    QVERIFY(!progress.window());
    QVERIFY(caller.isEnabled());
    // A subfolder gives its name to the category of its shortcuts, so News.url is under Links.
    // Top.url lies directly in the folder and goes under Internet Explorer, which makes the 2
    // categories of the message below.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Links")), 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Internet Explorer")), 1);
    // The window closed by itself: what the load did comes as a message.
    QCOMPARE(f.messages.shown().size(), std::size_t(1));
    // The counts add up: 2 read are 2 added, 0 passed over and 0 refused.
    QCOMPARE(f.messages.shown().back().text,
             QStringLiteral("Favorites loaded. 2 shortcuts read: 2 locations added, 0 passed over as already "
                            "stored, 0 refused, 2 categories added."));
    // The place is stored even though nobody closed the window by hand.
    QVERIFY(positions.restore(QString::fromLatin1(FavoritesLoaderWindow::kProcedure)).geometry.has_value());
}

void tst_FavoritesLoaderWindow::cancelStopsTheLoadAndKeepsWhatWasAdded()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    // More shortcuts than a batch holds, so that Cancel comes between two batches.
    const int count = FavoritesLoad::kStepShortcuts + 100;
    const QString folder = f.folder.file(QStringLiteral("Favorites"));
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < count; ++i)
        QVERIFY(writeShortcut(folder + QStringLiteral("/Site %1.url").arg(i, 4, 10, QLatin1Char('0')),
                              "http://site" + QByteArray::number(i) + ".example/"));
    const QString ini = f.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), folder);
    FavoritesFolder favorites(ini);
    FileDialogDouble dialog;

    QWidget caller;
    caller.show();
    auto* loader = new FavoritesLoaderWindow(*f.store, positions, favorites, dialog, &caller);
    QPointer<FavoritesLoaderWindow> alive(loader);
    QSignalSpy finished(loader, &FavoritesLoaderWindow::loaderFinished);
    // Cancel once the first batch is in.
    ProgressWindowCatcher progress(*loader, ProgressWindowCatcher::FirstBatch::Cancel);
    // The loader lists the shortcuts before the load starts.
    qsizetype listed = -1;
    // Runs when the progress window appears, before the first batch is in. If the list is not
    // found, listed stays at -1, which cannot be mistaken for an empty list.
    progress.whenShown = [&] {
        const QList<QTreeWidget*> lists = loader->findChildren<QTreeWidget*>();
        // The loader may hold several lists; the right one is known by the heading of its first
        // column, so a change to that heading has to be made here too.
        const auto shortcuts = std::find_if(lists.begin(), lists.end(), [](const QTreeWidget* list) {
            return list->headerItem()->text(0) == QStringLiteral("Shortcut");
        });
        if (shortcuts != lists.end())
            listed = (*shortcuts)->topLevelItemCount();
    };
    loader->start();
    QVERIFY(finished.wait(10000));
    QVERIFY(progress.caught());
    QCOMPARE(progress.title, QStringLiteral("Loading URLs..."));
    QCOMPARE(progress.line, QStringLiteral("Loading locations"));
    QCOMPARE(progress.startPercent, QStringLiteral("0% Completed"));
    QVERIFY(progress.callerDisabled);
    QCOMPARE(listed, count);
    // Whole-number division, as the window shows it: a batch of 200 would make 300 files, and 200
    // * 100 / 300 gives 66. Taken from the constant, the check holds when the batch size changes.
    QCOMPARE(progress.percentAfterFirstBatch,
             QString::number(FavoritesLoad::kStepShortcuts * 100 / count) + QStringLiteral("% Completed"));
    const auto summary = finished.front().front().value<FavoritesSummary>();
    QCOMPARE(summary.listed, count);
    // Everything was listed, but the one batch that was in before Cancel is all that was added.
    QCOMPARE(summary.added, FavoritesLoad::kStepShortcuts);
    // Read and added are the same number because every shortcut of the batch was new.
    QVERIFY(f.messages.shown().back().text.startsWith(
        QStringLiteral("The load was stopped; what was added stays. %1 shortcuts read: %2 locations added")
            .arg(FavoritesLoad::kStepShortcuts)
            .arg(FavoritesLoad::kStepShortcuts)));
    QTRY_VERIFY(!alive); // the loader still closes by itself
    QVERIFY(!progress.window());
    QVERIFY(caller.isEnabled());
    // All the files lie directly in the folder, so the whole batch is filed under this one
    // category.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Internet Explorer")), FavoritesLoad::kStepShortcuts);
    // The progress window stores its place even when it ends through Cancel, in a section apart
    // from the loader's.
    QVERIFY(
        positions.restore(QString::fromLatin1(FavoritesLoaderWindow::kProgressSection)).geometry.has_value());
}

void tst_FavoritesLoaderWindow::aMissingFolderIsSaid_data()
{
    QTest::addColumn<bool>("aFile"); // a file of that name is there
    // The %1 stays open here, because the folder's path is known only once the test has made its
    // fixture.
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing there") << false << "The favorites folder %1 does not exist.";
    QTest::newRow("a file") << true << "%1 is not a folder.";
}

void tst_FavoritesLoaderWindow::aMissingFolderIsSaid()
{
    QFETCH(bool, aFile);
    QFETCH(QString, said);
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    const QString missing = f.folder.file(QStringLiteral("No Such Favorites"));
    if (aFile) {
        // An empty file is enough: the path then exists without being a folder, which calls for
        // the second wording.
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString ini = f.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), missing);
    FavoritesFolder favorites(ini);
    FileDialogDouble dialog;
    QWidget caller;
    caller.show();
    auto* loader = new FavoritesLoaderWindow(*f.store, positions, favorites, dialog, &caller);
    QSignalSpy finished(loader, &FavoritesLoaderWindow::loaderFinished);
    loader->start();
    // loaderFinished comes even when there was nothing to load, so a caller that waits for it is
    // not left hanging.
    QVERIFY(finished.wait(10000));
    // Asked first whether to choose the folder (No), then told where it is set.
    QCOMPARE(f.messages.shown().size(), std::size_t(2));
    QCOMPARE(f.messages.shown().front().level, MessageLevel::Question);
    // The question begins with the same sentence as the final message and then goes on, so only
    // its start is compared.
    QVERIFY(f.messages.shown().front().text.startsWith(said.arg(QDir::toNativeSeparators(missing))));
    // The final message is compared whole, since it must name both the missing folder and the INI
    // file where the user can set it.
    QCOMPARE(
        f.messages.shown().back().text,
        said.arg(QDir::toNativeSeparators(missing)) +
            QStringLiteral(" Set Favorites in the [Settings] section of %1 to the folder that holds them.")
                .arg(QDir::toNativeSeparators(ini)));
}

// With no favourites folder the user may choose the folder that holds them: its shortcuts are
// loaded, and it is the favourites folder from then on.
void tst_FavoritesLoaderWindow::anotherFolderCanBeChosen()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    const QString ini = f.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    // This folder is never made, so the loader has to ask before it can load anything.
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"),
                          f.folder.file(QStringLiteral("No Such Favorites")));
    const QString chosen = f.folder.file(QStringLiteral("Bookmarks"));
    QVERIFY(QDir().mkpath(chosen + QStringLiteral("/Links")));
    QVERIFY(writeShortcut(chosen + QStringLiteral("/Links/News.url"), "http://news.example/"));
    FavoritesFolder favorites(ini);
    FileDialogDouble dialog;
    // Two answers are needed in turn: Yes to the question whether to choose a folder, then this
    // folder from the dialog. Without the Yes the loader ends with nothing loaded, as in the test
    // above.
    dialog.answerWith(QDir::toNativeSeparators(chosen));
    f.messages.answerNext(MessageAnswer::Yes);
    QWidget caller;
    caller.show();
    auto* loader = new FavoritesLoaderWindow(*f.store, positions, favorites, dialog, &caller);
    QSignalSpy finished(loader, &FavoritesLoaderWindow::loaderFinished);
    loader->start();
    QVERIFY(finished.wait(10000));
    // The chosen folder holds one shortcut, in Links, so 1 is added and the category takes the
    // subfolder's name as usual.
    QCOMPARE(finished.front().front().value<FavoritesSummary>().added, 1);
    QCOMPARE(f.countFiledUnder(QStringLiteral("Links")), 1);
    // The loader passes the choice on to the FavoritesFolder it was given, so the same object now
    // answers with the new path, in the native separators the dialog returned.
    QCOMPARE(favorites.path(), QDir::toNativeSeparators(chosen));
}

QTEST_MAIN(tst_FavoritesLoaderWindow)
#include "tst_FavoritesLoaderWindow.moc"
