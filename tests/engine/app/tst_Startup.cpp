#include "engine/app/Startup.h"

#include <QtTest>

using namespace zendrel;

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void filesAreAnnouncedOnceInOrder();
    void runtimeVersionIsAccepted();
};

void tst_Startup::filesAreAnnouncedOnceInOrder()
{
    FileStructureMaintenance m;
    Startup::announceFiles(m);
    Startup::announceFiles(m);
    QStringList calls;
    for (const auto& c : m.calls())
        calls << c.function + QLatin1Char('(') + c.arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    QCOMPARE(calls, (QStringList{
                        "ds_AddDriver(Placeholder, Tps)",
                        "ds_IgnoreDriver(AllFiles, 1)",
                        "ds_UsingFile(CatHTML, HTM, CatHTML, 0)",
                        "ds_UsingFile(Categories, CAT, Categories, 0)",
                        "ds_UsingFile(History, HIS, History, 0)",
                        "ds_UsingFile(ImportZENDRL, ILoc, ImportZENDRL, 0)",
                        "ds_UsingFile(ZENDRL, URL, ZENDRL, 0)",
                    }));
    QVERIFY(m.isAnnounced(QStringLiteral("ZENDRL")));
    QVERIFY(!m.isAnnounced(QStringLiteral("AsciiFile")));
}

void tst_Startup::runtimeVersionIsAccepted()
{
    QVERIFY(Startup::runtimeAccepted());
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_Startup.moc"
