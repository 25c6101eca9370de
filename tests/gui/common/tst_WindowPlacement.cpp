/*
 * Gives windows a stored place through WindowPlacement::apply() and checks where they really end
 * up, then reads the place back. A stored rectangle may come from another screen or a larger one,
 * so the rows and cases cover places that can be kept and places that have to be pulled back into
 * view. Top-level windows are measured against the primary screen, sub-windows against the
 * viewport of their MDI area. The entry is applied before show(), so the window appears in its
 * place from the start.
 */
#include "gui/common/WindowPlacement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

using namespace zendrel;

namespace {

QRect screenArea()
{
    // The available area leaves out panels and need not begin at 0,0, so the rows work from its
    // edges instead of fixed coordinates.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void topLevelPlace_data();
    void topLevelPlace();
    void maximisedAndMinimised();
    void subWindowOutsideItsAreaComesBack();
};

void tst_WindowPlacement::topLevelPlace_data()
{
    const QRect s = screenArea();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("on the screen") << QRect(s.left() + 40, s.top() + 30, 300, 200)
                                   << QRect(s.left() + 40, s.top() + 30, 300, 200);
    // right() is the last column inside the area, so a window starting at right() - 99 shows 100
    // of its 300 columns. That is enough for the place to be kept.
    QTest::newRow("partly on the screen")
        << QRect(s.right() - 99, s.top() + 10, 300, 200) << QRect(s.right() - 99, s.top() + 10, 300, 200);
    // The size is kept and the window pushed into the corner: 300 columns from right() - 299 end
    // exactly at right(), 200 rows from bottom() - 199 at bottom().
    QTest::newRow("off to the right and below") << QRect(s.right() + 4000, s.bottom() + 3000, 300, 200)
                                                << QRect(s.right() - 299, s.bottom() - 199, 300, 200);
    // Ten visible columns are too few. Only x is corrected; y stays 50 below the top.
    QTest::newRow("only a sliver on the screen")
        << QRect(s.right() - 9, s.top() + 50, 300, 200) << QRect(s.right() - 299, s.top() + 50, 300, 200);
    // A size beyond the area is cut down to it, which leaves the whole area as the place.
    QTest::newRow("off to the left, larger than the screen")
        << QRect(s.left() - 5000, s.top() + 10, s.width() + 100, s.height() + 50) << s;
    // The 250 by 150 expected here is the size topLevelPlace() gives the window before applying
    // the entry.
    QTest::newRow("no stored size keeps the designed one")
        << QRect(s.left() + 5, s.top() + 6, 0, 0) << QRect(s.left() + 5, s.top() + 6, 250, 150);
}

void tst_WindowPlacement::topLevelPlace()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    QWidget window;
    window.resize(250, 150);
    WindowPlacement::apply(window, {WindowShowState::Normal, stored});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // pos() counts a window frame and size() does not; read() has to report the same pair.
    QCOMPARE(QRect(window.pos(), window.size()), expected);
    QCOMPARE(WindowPlacement::read(window), (WindowEntry{WindowShowState::Normal, expected}));
}

void tst_WindowPlacement::maximisedAndMinimised()
{
    QWidget window;
    WindowPlacement::apply(window, {WindowShowState::Maximized, QRect(20, 30, 300, 200)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    // The rectangle given along with Maximized is not reported back, since only a normal window
    // has a place worth keeping.
    QCOMPARE(WindowPlacement::read(window), (WindowEntry{WindowShowState::Maximized, std::nullopt}));

    window.showNormal();
    QCOMPARE(WindowPlacement::read(window).state, WindowShowState::Normal);
    window.showMinimized();
    QCOMPARE(WindowPlacement::read(window), (WindowEntry{WindowShowState::Minimized, std::nullopt}));
}

void tst_WindowPlacement::subWindowOutsideItsAreaComesBack()
{
    QMdiArea area;
    area.resize(640, 480);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Sub-window positions are relative to the viewport, not to the screen.
    const QRect inside = area.viewport()->rect();

    QMdiSubWindow* kept = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*kept, {WindowShowState::Normal, QRect(30, 40, 200, 150)});
    kept->show();
    QCOMPARE(WindowPlacement::read(*kept), (WindowEntry{WindowShowState::Normal, QRect(30, 40, 200, 150)}));

    QMdiSubWindow* moved = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*moved, {WindowShowState::Normal, QRect(3000, 40, 200, 150)});
    moved->show();
    // x = 3000 lies outside the 640 wide area, so the window moves left until its 200 columns end
    // at the edge; y = 40 is kept.
    QCOMPARE(QRect(moved->pos(), moved->size()), QRect(inside.right() - 199, 40, 200, 150));

    QMdiSubWindow* maximised = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*maximised, {WindowShowState::Maximized, std::nullopt});
    maximised->show();
    QVERIFY(maximised->isMaximized());
    QCOMPARE(WindowPlacement::read(*maximised).state, WindowShowState::Maximized);
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
