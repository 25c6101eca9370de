/*
 * Checks the keyboard in the program's windows: Alt with a letter, Escape, Enter, F5 and Ctrl+Q.
 * OpenedWindow starts a window by procedure name and walks the given steps to reach a further one,
 * and the key is then sent to a widget in it, mostly the one with focus. For the letters,
 * WindowMnemonics tells which controls show a key, and Reached records whether the chosen control
 * responded. Several keys close the window under test, so its pointers are not relied on after the
 * key press unless guarded.
 */
#include "gui/common/WindowMnemonics.h"
#include "gui/frame/MainFrame.h"
#include "gui/import/ImportOptionsWindow.h"
#include "gui/locations/LocationsBrowse.h"
#include "store/ProcedureNames.h"
#include "support/gui/OpenedWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace zendrel;

namespace {

using OpenWindow = test::OpenedWindow;

// The 36 keys A to Z and 0 to 9, built once on the first call. The loops work because Qt numbers
// both ranges without gaps.
const QList<int>& letterKeys()
{
    static const QList<int> keys = [] {
        QList<int> k;
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            k << key;
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            k << key;
        return k;
    }();
    return keys;
}

// Whether the control did what its letter asks: a button pressed (or focused, among several sharing
// the letter), a label's field focused, a tab chosen, a group's field focused.
struct Reached
{
    // Must be built before the key is sent, as it learns of a press through signals. The lambdas
    // hold this, and context is their receiver, so the connections end together with the object.
    explicit Reached(QWidget& control) : control(&control)
    {
        // A shortcut may show the button down first and click it a moment later. Listening to
        // pressed lets check() answer straight after the key, without waiting for clicked.
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            QObject::connect(button, &QAbstractButton::pressed, &context, [this] { pressed = true; });
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            QObject::connect(button, &QAbstractButton::clicked, &context, [this] { pressed = true; });
    }
    bool check(int key) const
    {
        // For a control other than a button the flag is never set, so one that has vanished counts
        // as not reached.
        if (!control)
            return pressed; // a pressed button may have closed its window
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QAbstractButton*>(control.data()))
            return pressed || focus == control;
        if (auto* label = qobject_cast<QLabel*>(control.data()))
            return focus == label->buddy();
        // Focus on any widget inside the group is enough, since the group itself is just a frame
        // around its fields.
        if (auto* group = qobject_cast<QGroupBox*>(control.data()))
            return focus && group->isAncestorOf(focus);
        // One tab bar carries a letter for each tab, so the current tab must be the one with this
        // letter. With key F, a current tab named "&File" gives Alt+F and matches, while "&Edit"
        // gives Alt+E and does not.
        if (auto* bar = qobject_cast<QTabBar*>(control.data()))
            return QKeySequence::mnemonic(bar->tabText(bar->currentIndex())) ==
                   QKeySequence(Qt::ALT | Qt::Key(key));
        return false;
    }
    // Guarded, because the press under test can delete the control before check() looks at it.
    QPointer<QWidget> control;
    QObject context;
    bool pressed = false;
};

// Gives the text for failure messages, ampersand included, or the class name for other controls,
// such as a tab bar.
QString nameOf(const QWidget& control)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(&control))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(&control))
        return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&control))
        return g->title();
    return control.metaObject()->className();
}

} // namespace

class tst_WindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void everyLetterReachesItsControl_data();
    void everyLetterReachesItsControl();
    void aLetterNoControlShowsOpensTheMenu();
    void escClosesTheWindow_data();
    void escClosesTheWindow();
    void enterInTheFileNameStartsTheImport();
    void f5ReadsTheActiveListAgain();
    void ctrlQExitsAsExitDoes();
};

// Rows that share a procedure differ in their steps, which lead on from the import window to the
// windows it opens.
void tst_WindowKeys::everyLetterReachesItsControl_data()
{
    QTest::addColumn<QString>("procedure");
    // As a user reaches the window (see OpenedWindow).
    QTest::addColumn<QStringList>("steps");
    // Letters that the window's own texts share (their texts are kept as they are).
    QTest::addColumn<QList<int>>("shared");
    // The values must be streamed in the order of the columns: procedure, steps, shared. The
    // parameters are ordered differently so that steps can be left out.
    const auto add = [](const char* name, const char* procedure, const QList<int>& shared,
                        const QStringList& steps = {}) {
        QTest::newRow(name) << QString::fromLatin1(procedure) << steps << shared;
    };
    add("locations browse", Procedure::BrowseZENDRL, {});
    add("categories browse", Procedure::BrowseCategories, {});
    add("import", Procedure::ImportMain, {});
    add("category assignment", Procedure::ImportMain, {},
        {"field:Import from &File:={data}/links.htm", "check:Ask for Each URL", "&OK",
         "window:Category Assignment"});
    add("category form of the category assignment", Procedure::ImportMain, {},
        {"field:Import from &File:={data}/links.htm", "check:Ask for Each URL", "&OK",
         "window:Category Assignment", "&Insert"});
    add("web browsers", Procedure::ImportMain, {}, {"Web Browser&s..."});
    // Listing A here permits several controls to share it. Such a letter then passes if the first
    // of them gets the focus, without being pressed.
    add("export", Procedure::Export, {Qt::Key_A});
    add("merge", Procedure::ImportZENDRL, {});
    add("clipboard monitor", Procedure::MonitorClipboard, {});
    add("check links", Procedure::CheckLinks, {});
    add("find duplicates", Procedure::FindDuplicates, {});
}

// Works in two passes. The first opens the window once, collects the letters it shows and fails on
// a letter with several controls unless the row lists it as shared. The second tries each
// collected letter with a real key press.
void tst_WindowKeys::everyLetterReachesItsControl()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, shared);
    QList<int> shown;
    {
        // The block closes this window before the second pass opens its own.
        OpenWindow w(procedure, steps);
        QVERIFY2(w.window, qPrintable(w.failure));
        for (const int key : letterKeys()) {
            const QList<QWidget*> controls = WindowMnemonics::controlsFor(*w.window, key);
            if (controls.isEmpty())
                continue;
            shown << key;
            if (controls.size() > 1 && !shared.contains(key)) {
                QStringList names;
                for (const QWidget* c : controls)
                    names << nameOf(*c);
                QFAIL(qPrintable(QStringLiteral("%1 share the letter %2")
                                     .arg(names.join(QStringLiteral(", ")), QKeySequence(key).toString())));
            }
        }
    }
    // Without this, a window showing no letters would skip the loop below and pass with nothing
    // tested.
    QVERIFY(!shown.isEmpty());
    // Each letter in a window of its own: pressing a button may open or close windows.
    for (const int key : shown) {
        OpenWindow w(procedure, steps);
        QVERIFY2(w.window, qPrintable(w.failure));
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the focused widget, so focus outside the window would test the letters
        // of something else.
        QVERIFY(focus && w.window->isAncestorOf(focus));
        // The list cannot be empty as long as the same steps lead to the same window, since shown
        // holds just keys that had a control in the first pass.
        QWidget* control = WindowMnemonics::controlsFor(*w.window, key).front();
        // Taken before the key press, because the control may be gone when the failure message is
        // built.
        const QString name = nameOf(*control);
        Reached reached(*control);
        QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
        // A menu opening means the menu bar took the letter instead of the window's control.
        QVERIFY2(!QApplication::activePopupWidget(),
                 qPrintable(QStringLiteral("Alt+%1 opened a menu").arg(QKeySequence(key).toString())));
        QVERIFY2(
            reached.check(key),
            qPrintable(QStringLiteral("Alt+%1 did not reach %2").arg(QKeySequence(key).toString(), name)));
    }
}

// The counterpart of the test above: a letter the window does not use must still get through to
// the menu bar.
void tst_WindowKeys::aLetterNoControlShowsOpensTheMenu()
{
    OpenWindow w(QString::fromLatin1(Procedure::ImportZENDRL));
    QVERIFY(w.window);
    QVERIFY(QApplication::focusWidget());
    // The merge window shows no W: the frame's Window menu opens.
    QVERIFY(WindowMnemonics::controlsFor(*w.window, Qt::Key_W).isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // An open popup would go on grabbing input while the window is torn down.
    QApplication::activePopupWidget()->close();
}

void tst_WindowKeys::escClosesTheWindow_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("steps");
    // Rows without steps test the window that the procedure itself opens.
    const auto add = [](const char* name, const char* procedure, const QStringList& steps = {}) {
        QTest::newRow(name) << QString::fromLatin1(procedure) << steps;
    };
    add("locations browse", Procedure::BrowseZENDRL);
    add("categories browse", Procedure::BrowseCategories);
    add("import", Procedure::ImportMain);
    add("export", Procedure::Export);
    add("merge", Procedure::ImportZENDRL);
    add("check links", Procedure::CheckLinks);
    add("find duplicates", Procedure::FindDuplicates);
    // Escape is Cancel: the run stops and its window goes.
    add("report progress", Procedure::PrintCategories, {"hold"});
}

void tst_WindowKeys::escClosesTheWindow()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, steps);
    OpenWindow w(procedure, steps);
    QVERIFY2(w.window, qPrintable(w.failure));
    // The check below waits for the window to be deleted; one that was merely hidden would fail.
    // The area must then be empty too, so no sub-window frame is left behind.
    QPointer<QWidget> window(w.window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
    QVERIFY(w.frame.area().subWindowList().isEmpty());
}

// Presses Enter in the file name field instead of clicking a button, and expects one finished
// import from it.
void tst_WindowKeys::enterInTheFileNameStartsTheImport()
{
    OpenWindow w(QString::fromLatin1(Procedure::ImportMain));
    auto* import = qobject_cast<ImportOptionsWindow*>(w.window);
    QVERIFY(import);
    const QString document = w.data.folder.file(QStringLiteral("links.htm"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<H3>News</H3>\n<DT><A HREF=\"http://two.example/\">Two</A>\n");
    // Closing writes out the buffered text, so the import finds the whole document: one heading
    // with one link under it.
    file.close();
    QLineEdit* name = import->fileNameBox()->lineEdit();
    name->setFocus();
    // The field may already hold a name, and the typed path would otherwise be added to it.
    name->clear();
    QTest::keyClicks(name, document);
    QSignalSpy finished(import, &ImportOptionsWindow::importFinished);
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_COMPARE(finished.size(), 1);
    // Checks just the beginning of the status text, so what follows it may change without breaking
    // this test.
    QVERIFY(import->statusText()->text().startsWith(QStringLiteral("Import complete.")));
}

void tst_WindowKeys::f5ReadsTheActiveListAgain()
{
    OpenWindow w(QString::fromLatin1(Procedure::BrowseZENDRL));
    auto* browse = qobject_cast<LocationsBrowse*>(w.window);
    QVERIFY(browse);
    // Written behind the list's back: nothing tells it (the history does not record here).
    QVERIFY(w.data.addLocation(QStringLiteral("http://aardvark.example/"), QStringLiteral("News"),
                               QStringLiteral("Aardvark")));
    // Gives a pending refresh the chance to run. The list still showing 1 row proves that the
    // second row, seen below, comes from F5.
    QCoreApplication::processEvents();
    QCOMPARE(browse->model()->rowCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QTRY_COMPARE(browse->model()->rowCount(), 2);
}

// Expects the frame to report its end once and to be hidden, with no message answer prepared
// because nothing was typed.
void tst_WindowKeys::ctrlQExitsAsExitDoes()
{
    OpenWindow w(QString::fromLatin1(Procedure::BrowseZENDRL));
    QVERIFY(w.window);
    QSignalSpy finished(&w.frame, &MainFrame::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!w.frame.isVisible());
}

QTEST_MAIN(tst_WindowKeys)
#include "tst_WindowKeys.moc"
