/*
 * Opens the windows that test::addEveryWindow lists, one data row each, and checks the names a
 * screen reader gets from them and the help page F1 brings up. Both tests take a procedure and
 * steps from the row and let test::OpenedWindow reach the window; when there is none, its failure
 * text becomes the test's message. The name check walks the accessibility tree from the window
 * down and collects its faults in one list, so a single run reports them together.
 */
#include "gui/common/HelpViewer.h"
#include "gui/frame/MainFrame.h"
#include "store/ProcedureNames.h"
#include "support/gui/EveryWindow.h"
#include "support/gui/OpenedWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QTextBrowser>
#include <QtTest>

using namespace zendrel;

namespace {

// The title of the group box around `object`, as a screen reader says it.
QString groupTitleAround(const QObject* object)
{
    // A null object, as an interface without a QObject gives, ends in an empty title. The caller
    // has ruled out empty names by then, so that never matches.
    const auto* widget = qobject_cast<const QWidget*>(object);
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            return group->title().remove(QLatin1Char('&')).trimmed();
    return {};
}

// The names a screen reader reads below `parent`: each control the keyboard reaches has one, and no two
// of one parent's children of one role share one.
void checkNames(QAccessibleInterface* parent, QStringList& faults)
{
    // Counts by role and name, fresh for each parent: a button and a check box may share a name,
    // and so may controls under different parents.
    QHash<QPair<int, QString>, int> seen;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child)
            continue;
        // A list's cells and headings are what it lists, named by their contents.
        const QAccessible::Role role = child->role();
        // Skipping the child here skips its whole subtree too.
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
            // The count has to be exactly 2, so three controls of one name are reported once, at
            // the second. A control caught by an earlier branch is not counted.
            if (name.isEmpty())
                faults << QStringLiteral("a control without a name: ") + what;
            else if (name == groupTitleAround(child->object()))
                faults << QStringLiteral("a control named only by its group: ") + name;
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
    void everyControlHasItsOwnName_data() { test::addEveryWindow(); }
    void everyControlHasItsOwnName();
    void f1ShowsTheWindowsHelpPage_data() { test::addEveryWindow(); }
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
    if (page.isEmpty())
        QSKIP("modal to the whole program, with nothing to look up");
    test::OpenedWindow w(procedure, steps);
    QVERIFY2(w.window, qPrintable(w.failure));
    QWidget* focus = QApplication::focusWidget();
    // F1 goes to the widget with the focus, so that has to lie in the window under test.
    QVERIFY(focus && w.window->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F1);
    QPointer<HelpViewer> viewer = w.frame.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->browser().source().toString(), page);
    // The page is there, with the place the window's part begins.
    QFile file(QStringLiteral(":") + page.section(QLatin1Char('#'), 0, 0).mid(4));
    // The page lost its anchor and the four characters of qrc: on the way, so
    // qrc:/help/export.html#x is opened as the resource :/help/export.html.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
    const QString anchor = page.section(QLatin1Char('#'), 1);
    // Without a # the anchor is empty, and the page's existence is enough.
    QVERIFY2(anchor.isEmpty() ||
                 QString::fromUtf8(file.readAll()).contains(QStringLiteral("name=\"%1\"").arg(anchor)),
             qPrintable(page));
}

QTEST_MAIN(tst_EveryWindow)
#include "tst_EveryWindow.moc"
