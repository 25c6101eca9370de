/*
 * Checks where a stored place puts a top-level window or an MDI sub-window, and what is read back
 * from it afterwards. The tests apply a WindowEntry, then compare the window's geometry or the
 * entry that read() returns; keptInside() is also tested alone on plain rectangles. Places outside
 * the screen or area are expected to come back by the smallest move, and sizes to be fitted to the
 * screen and to what the controls need.
 */
#include "gui/common/WindowPlacement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace zendrel;

namespace {

// The area without task bars and docks. The rows are worked out from it, so they hold on a screen
// of another size or origin.
QRect screenArea()
{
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
    void aSizeTooSmallForTheControlsGrows();
    void keptInsideMovesAsLittleAsItTakes_data();
    void keptInsideMovesAsLittleAsItTakes();
};

void tst_WindowPlacement::topLevelPlace_data()
{
    // QRect::right() is left + width - 1, and bottom() likewise, so a window 300 wide touching the
    // right edge starts at right() - 299. With an area from 0 to 1919, that is 1620, and its last
    // column is 1919.
    const QRect s = screenArea();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("on the screen") << QRect(s.left() + 40, s.top() + 30, 300, 200)
                                   << QRect(s.left() + 40, s.top() + 30, 300, 200);
    // Partly off the screen, as a place saved at 1x is at 2x: moved in as little as it takes.
    QTest::newRow("partly on the screen")
        << QRect(s.right() - 99, s.top() + 10, 300, 200) << QRect(s.right() - 299, s.top() + 10, 300, 200);
    // Only 21 rows are on the screen, from bottom() - 20 to bottom(). The window moves up until
    // its 200 rows end at the edge, and its left side stays put.
    QTest::newRow("mostly below the screen") << QRect(s.left() + 30, s.bottom() - 20, 300, 200)
                                             << QRect(s.left() + 30, s.bottom() - 199, 300, 200);
    // Wholly outside in both directions, so it ends in the nearest corner.
    QTest::newRow("off to the right and below") << QRect(s.right() + 4000, s.bottom() + 3000, 300, 200)
                                                << QRect(s.right() - 299, s.bottom() - 199, 300, 200);
    QTest::newRow("only a sliver on the screen")
        << QRect(s.right() - 9, s.top() + 50, 300, 200) << QRect(s.right() - 299, s.top() + 50, 300, 200);
    // When neither width nor height fits, the result is exactly the available area, wherever the
    // stored corner was.
    QTest::newRow("off to the left, larger than the screen")
        << QRect(s.left() - 5000, s.top() + 10, s.width() + 100, s.height() + 50) << s;
    // A size saved on a larger screen (or at a smaller scale) is made to fit this one.
    QTest::newRow("on the screen, larger than it")
        << QRect(s.left() + 20, s.top() + 10, s.width() + 300, s.height() + 200) << s;
    // A size of 0 x 0 counts as no size: the corner is still used, and the 250 x 150 set in
    // topLevelPlace() remains.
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
    // For a top-level window, pos() includes the frame and size() does not, so the rectangle joins
    // the frame's corner to the inner size.
    QCOMPARE(QRect(window.pos(), window.size()), expected);
    // What is read back is the corrected place, not the stored one, so saving it again would keep
    // the correction.
    QCOMPARE(WindowPlacement::read(window), (WindowEntry{WindowShowState::Normal, expected}));
}

void tst_WindowPlacement::maximisedAndMinimised()
{
    QWidget window;
    WindowPlacement::apply(window, {WindowShowState::Maximized, QRect(20, 30, 300, 200)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    // A maximised window reads back without a rectangle, though one was applied, so the
    // full-screen size can't be saved as its normal size.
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
    // Sub-windows are placed relative to the viewport, so its rectangle plays the part the screen
    // has for top-level windows. It is read after the area is exposed and has its real size.
    const QRect inside = area.viewport()->rect();

    QMdiSubWindow* kept = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*kept, {WindowShowState::Normal, QRect(30, 40, 200, 150)});
    kept->show();
    QCOMPARE(WindowPlacement::read(*kept), (WindowEntry{WindowShowState::Normal, QRect(30, 40, 200, 150)}));

    QMdiSubWindow* moved = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*moved, {WindowShowState::Normal, QRect(3000, 40, 200, 150)});
    moved->show();
    // Only the left edge changes: 200 columns ending at inside.right() start at inside.right() -
    // 199, and the top stays at 40.
    QCOMPARE(QRect(moved->pos(), moved->size()), QRect(inside.right() - 199, 40, 200, 150));

    QMdiSubWindow* maximised = area.addSubWindow(new QWidget);
    WindowPlacement::apply(*maximised, {WindowShowState::Maximized, std::nullopt});
    maximised->show();
    QVERIFY(maximised->isMaximized());
    QCOMPARE(WindowPlacement::read(*maximised).state, WindowShowState::Maximized);
}

// A size saved at another scale or in another font may be smaller than the window's controls need
// now: the window opens as large as they need, sub-window or not.
void tst_WindowPlacement::aSizeTooSmallForTheControlsGrows()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* wide = new QPushButton(QStringLiteral("A button with a rather long text on it"), &window);
    layout->addWidget(wide);
    const QSize least = window.minimumSizeHint();
    // Half of what the layout needs in both directions, placed well inside the screen so that only
    // the size has to change.
    WindowPlacement::apply(
        window, {WindowShowState::Normal, QRect(screenArea().topLeft() + QPoint(10, 10), least / 2)});
    // The window has not been shown, so apply() itself must have made it larger.
    QVERIFY(window.width() >= least.width() && window.height() >= least.height());

    QMdiArea area;
    area.resize(800, 600);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(new QPushButton(QStringLiteral("A button with a rather long text on it"), inner));
    QMdiSubWindow* child = area.addSubWindow(inner);
    area.show();
    // Asked of the sub-window rather than the inner widget, so its frame and title bar count as
    // well.
    const QSize childLeast = child->minimumSizeHint();
    WindowPlacement::apply(*child, {WindowShowState::Normal, QRect(QPoint(5, 5), childLeast / 2)});
    QVERIFY(child->width() >= childLeast.width() && child->height() >= childLeast.height());
}

void tst_WindowPlacement::keptInsideMovesAsLittleAsItTakes_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("expected");
    // The area is (0, 0) 800 x 600.
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    // 500 + 360 is 860, past 600, so the top becomes 600 - 360 = 240.
    QTest::newRow("below the bottom moves up") << QRect(100, 500, 300, 360) << QRect(100, 240, 300, 360);
    // 700 + 300 is 1000, past 800, so the left becomes 800 - 300 = 500.
    QTest::newRow("past the right moves left") << QRect(700, 10, 300, 200) << QRect(500, 10, 300, 200);
    QTest::newRow("above and left moves in") << QRect(-50, -40, 300, 200) << QRect(0, 0, 300, 200);
    // The size stays 900 x 700, unlike a top-level window placed by apply(), which is cut down to
    // the screen. The excess hangs over at the right and bottom.
    QTest::newRow("larger than the area keeps its corner at the area's")
        << QRect(300, 300, 900, 700) << QRect(0, 0, 900, 700);
}

void tst_WindowPlacement::keptInsideMovesAsLittleAsItTakes()
{
    QFETCH(QRect, window);
    QFETCH(QRect, expected);
    QCOMPARE(WindowPlacement::keptInside(window, QRect(0, 0, 800, 600)), expected);
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
