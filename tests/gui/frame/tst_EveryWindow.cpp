#include "gui/common/HelpViewer.h"
#include "gui/frame/MainFrame.h"
#include "store/ProcedureNames.h"
#include "support/gui/OpenedWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTextBrowser>
#include <QtTest>

using namespace zendrel;

namespace {

// Every window of the program, as the user reaches it: the menu's procedure, then the buttons
// pressed (and tabs chosen) on the way; and the page of the help document its F1 shows.
void everyWindow()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page");
    const auto add = [](const char* name, const char* procedure, const QStringList& steps, const char* page) {
        QTest::newRow(name) << QString::fromLatin1(procedure) << steps
                            << QStringLiteral("qrc:/help/") + QString::fromLatin1(page);
    };
    add("locations browse", Procedure::BrowseZENDRL, {}, "locations.html#BrowseZENDRL");
    add("location form", Procedure::BrowseZENDRL, {"&Insert"}, "location-form.html#UpdateZENDRL");
    add("category picker", Procedure::BrowseZENDRL, {"tab:Category", "Select Category"},
        "categories.html#SelectCategories");
    add("query wizard", Procedure::BrowseZENDRL, {"&Query"}, "query.html#wizard");
    add("saved queries", Procedure::BrowseZENDRL, {"&Query", "Saved Queries"}, "query.html#saved");
    add("categories browse", Procedure::BrowseCategories, {}, "categories.html#BrowseCategories");
    add("category form", Procedure::BrowseCategories, {"&Change"}, "categories.html#UpdateCategories");
    add("fragment form", Procedure::BrowseCategories, {"&Change", "tab:HTML", "&Insert"},
        "fragments.html#UpdateCatHTML");
    add("a category's locations", Procedure::BrowseCategories, {"Locations for this Category"},
        "categories.html#BrowseURL_K_Category");
    add("location form of a category's locations", Procedure::BrowseCategories,
        {"Locations for this Category", "&Insert"}, "location-form.html#UpdateZENDRL");
    add("import", Procedure::ImportMain, {}, "import.html#ImportMain");
    add("import help", Procedure::ImportMain, {"Help!"}, "import.html#ImportHelp");
    add("web browsers", Procedure::ImportMain, {"Web Browser&s..."}, "browsers.html#Read_Browser_Bookmarks");
    add("export", Procedure::Export, {}, "export-window.html#Export");
    add("export help", Procedure::Export, {"Help!"}, "export-window.html#ExportHelp");
    add("merge", Procedure::ImportZENDRL, {}, "merge.html#ImportZENDRL");
    add("clipboard monitor", Procedure::MonitorClipboard, {}, "clipboard.html#MonitorClipboard");
}

// The names a screen reader reads below `parent`: each control the keyboard reaches has one, and no two
// of one parent's children of one role share one.
void checkNames(QAccessibleInterface* parent, QStringList& faults)
{
    QHash<QPair<int, QString>, int> seen;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child)
            continue;
        // A list's cells and headings are what it lists, named by their contents.
        const QAccessible::Role role = child->role();
        if (role == QAccessible::Cell || role == QAccessible::Row || role == QAccessible::ColumnHeader ||
            role == QAccessible::RowHeader || role == QAccessible::ListItem || role == QAccessible::TreeItem)
            continue;
        const QAccessible::State state = child->state();
        const QString name = child->text(QAccessible::Name).trimmed();
        if (state.focusable && !state.invisible) {
            const QString what =
                QStringLiteral("%1 role %3 (%2)")
                    .arg(child->object() ? QString::fromLatin1(child->object()->metaObject()->className())
                                         : QString(),
                         child->text(QAccessible::Description))
                    .arg(int(child->role()));
            if (name.isEmpty())
                faults << QStringLiteral("a control without a name: ") + what;
            else if (++seen[{int(child->role()), name}] == 2)
                faults << QStringLiteral("two controls named \"%1\"").arg(name);
        }
        checkNames(child, faults);
    }
}

} // namespace

class tst_EveryWindow : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasItsOwnName_data() { everyWindow(); }
    void everyControlHasItsOwnName();
    void f1ShowsTheWindowsHelpPage_data() { everyWindow(); }
    void f1ShowsTheWindowsHelpPage();
};

void tst_EveryWindow::everyControlHasItsOwnName()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, steps);
    test::OpenedWindow w(procedure, steps);
    QVERIFY2(w.window, qPrintable(w.failure));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.window);
    QVERIFY(window);
    QStringList faults;
    checkNames(window, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_EveryWindow::f1ShowsTheWindowsHelpPage()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, steps);
    QFETCH(QString, page);
    test::OpenedWindow w(procedure, steps);
    QVERIFY2(w.window, qPrintable(w.failure));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && w.window->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F1);
    QPointer<HelpViewer> viewer = w.frame.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->browser().source().toString(), page);
    // The page is there, with the place the window's part begins.
    QFile file(QStringLiteral(":") + page.section(QLatin1Char('#'), 0, 0).mid(4));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
    const QString anchor = page.section(QLatin1Char('#'), 1);
    QVERIFY2(QString::fromUtf8(file.readAll()).contains(QStringLiteral("name=\"%1\"").arg(anchor)),
             qPrintable(page));
}

QTEST_MAIN(tst_EveryWindow)
#include "tst_EveryWindow.moc"
