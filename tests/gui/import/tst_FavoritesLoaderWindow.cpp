/*
 * Runs the Favorites loader once over a small folder built on disk and checks that it files the
 * shortcuts, reports its counts and then goes away unaided. The folder's path travels through a
 * setting in an INI file, so that setting is written before the FavoritesFolder object is made
 * from the file. The spy is attached before start(), so the result signal can't be missed.
 */
#include "gui/import/FavoritesLoaderWindow.h"
#include "platform/FavoritesFolder.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace zendrel;
using namespace zendrel::test;

// Lets the summary travel in a QVariant, which is how the spy hands back the signal's argument.
Q_DECLARE_METATYPE(zendrel::FavoritesSummary)

class tst_FavoritesLoaderWindow : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheFolderAndClosesByItself();
};

void tst_FavoritesLoaderWindow::loadsTheFolderAndClosesByItself()
{
    StoreFixture f;
    WindowPositionStore positions(f.folder.settingsPath() + QStringLiteral("/zndl.INI"));
    const QString folder = f.folder.file(QStringLiteral("Favorites"));
    QDir().mkpath(folder + QStringLiteral("/Links"));
    QFile top(folder + QStringLiteral("/Top.url"));
    QVERIFY(top.open(QIODevice::WriteOnly));
    top.write("[InternetShortcut]\r\nURL=http://top.example/\r\n");
    top.close();
    QFile news(folder + QStringLiteral("/Links/News.url"));
    QVERIFY(news.open(QIODevice::WriteOnly));
    news.write("[InternetShortcut]\r\nURL=http://news.example/\r\n");
    news.close();
    // An empty file that is no shortcut. It counts as listed but adds nothing, hence 3 listed and
    // 2 added below.
    QFile text(folder + QStringLiteral("/notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    const QString ini = f.folder.settingsPath() + QStringLiteral("/ZENDRL.INI");
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("Favorites"), folder);
    FavoritesFolder favorites(ini);

    QWidget caller;
    caller.show();
    auto* loader = new FavoritesLoaderWindow(*f.store, positions, favorites, &caller);
    QPointer<FavoritesLoaderWindow> alive(loader);
    QSignalSpy finished(loader, &FavoritesLoaderWindow::loaderFinished);
    loader->start();
    QCOMPARE(loader->windowTitle(), QStringLiteral("Loading URLs..."));
    QVERIFY(finished.wait(10000));
    const auto summary = finished.front().front().value<FavoritesSummary>();
    QCOMPARE(summary.added, 2);
    QCOMPARE(summary.listed, 3);
    QTRY_VERIFY(!alive); // closed and freed by itself
    QCOMPARE(f.countFiledUnder(QStringLiteral("Links")), 1);
    // Top.url lies directly in the folder, with no subfolder to name its category, and is filed
    // here; News.url takes the name of Links.
    QCOMPARE(f.countFiledUnder(QStringLiteral("Internet Explorer")), 1);
    QVERIFY(positions.restore(QString::fromLatin1(FavoritesLoaderWindow::kProcedure)).geometry.has_value());
}

QTEST_MAIN(tst_FavoritesLoaderWindow)
#include "tst_FavoritesLoaderWindow.moc"
