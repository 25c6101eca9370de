/*
 * Checks which folder FavoritesFolder takes from an INI file: the one set there, or "Favorites" in
 * the home folder when the setting is absent or blank. Each row gets its own temporary home
 * folder, put into the HOME variable before the path is asked for.
 */
#include "platform/FavoritesFolder.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zendrel;

class tst_FavoritesFolder : public QObject
{
    Q_OBJECT

private slots:
    void path_data();
    void path();
};

void tst_FavoritesFolder::path_data()
{
    QTest::addColumn<QString>("setting");  // null: no Favorites key
    QTest::addColumn<QString>("expected"); // relative to the home folder when it does not start with "/"

    QTest::newRow("setting") << "/data/Favs"
                             << "/data/Favs";
    QTest::newRow("separator at the end dropped") << "/data/Favs/"
                                                  << "/data/Favs";
    // A null QString makes path() leave the key out, while the blanks of the next row are really
    // written as a value.
    QTest::newRow("no setting") << QString() << "Favorites";
    QTest::newRow("blank setting") << "  "
                                   << "Favorites";
}

void tst_FavoritesFolder::path()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString ini = home.filePath(QStringLiteral("ZENDRL.INI"));
    // Writes an unrelated key first, so the file and its section exist even in the row without a
    // setting.
    IniFile(ini).setValue(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"), QStringLiteral("1"));
    // Lower-case names here, so the lookup must also ignore letter case.
    if (!setting.isNull())
        IniFile(ini).setValue(QStringLiteral("settings"), QStringLiteral("favorites"), setting);

    const QString want =
        expected.startsWith(QLatin1Char('/')) ? expected : QDir(home.path()).filePath(expected);
    QCOMPARE(FavoritesFolder(ini).path(), want);
}

QTEST_GUILESS_MAIN(tst_FavoritesFolder)
#include "tst_FavoritesFolder.moc"
