#include "gui/common/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace zendrel::WindowPlacement {

namespace {

// A window counts as on an area when at least this much of its top-left corner can be reached there.
constexpr int kReachableWidth = 48;
constexpr int kReachableHeight = 24;

bool reachable(const QRect& window, const QRect& area)
{
    // The limits shrink with the window: one 30 pixels wide needs all 30 on the area, one 400 wide
    // needs 48.
    const QRect shared = window & area;
    return shared.width() >= std::min(window.width(), kReachableWidth) &&
           shared.height() >= std::min(window.height(), kReachableHeight);
}

qint64 distance(const QRect& window, const QRect& area)
{
    // The gap on each axis, zero where the spans overlap. For a window at (2000, 100) and an area
    // from (0, 0) of 1920 by 1080, right() is 1919, so dx is 81, dy is 0 and the result 6561. It
    // is squared in 64 bits and serves only for comparing.
    const qint64 dx = std::max({0, area.left() - window.right(), window.left() - area.right()});
    const qint64 dy = std::max({0, area.top() - window.bottom(), window.top() - area.bottom()});
    return dx * dx + dy * dy;
}

std::vector<QRect> areasFor(const QWidget& window)
{
    if (!window.isWindow()) {
        const QWidget* parent = window.parentWidget();
        if (!parent || parent->rect().isEmpty())
            return {};
        // rect() starts at (0, 0), as a sub-window's own position does. A parent without a size
        // yields no area, and the stored place is then used unchanged.
        return {parent->rect()};
    }
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

QRect ontoNearestArea(QRect window, const std::vector<QRect>& areas)
{
    if (areas.empty() ||
        std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return reachable(window, a); }))
        return window;
    const QRect* nearest = &areas.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& a : areas) {
        const qint64 d = distance(window, a);
        // Of two areas equally far away the first in the list wins.
        if (d < best) {
            best = d;
            nearest = &a;
        }
    }
    // The size is cut first, so that the upper bounds below cannot fall under the lower ones. On
    // an area 1920 wide a window of 400 at 2000 goes to 1919 - 400 + 1 = 1520.
    window.setSize(window.size().boundedTo(nearest->size()));
    window.moveLeft(std::clamp(window.left(), nearest->left(), nearest->right() - window.width() + 1));
    window.moveTop(std::clamp(window.top(), nearest->top(), nearest->bottom() - window.height() + 1));
    return window;
}

// Seen whole on the screen holding most of it (the primary screen when it lies on none, as a place
// saved at another scale or with another screen may): made smaller where it is larger than that
// screen, and moved onto it as little as it takes.
QRect clampedToItsScreen(QRect window, const std::vector<QRect>& areas)
{
    const QRect* best = nullptr;
    qint64 most = 0;
    for (const QRect& a : areas) {
        const QRect shared = window & a;
        const qint64 size = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        if (size > most) {
            most = size;
            best = &a;
        }
    }
    QRect primary;
    if (!best) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            primary = screen->availableGeometry();
        else if (!areas.empty())
            primary = areas.front();
        else
            return window;
        best = &primary;
    }
    window.setSize(window.size().boundedTo(best->size()));
    return keptInside(window, *best);
}

} // namespace

void apply(QWidget& window, const WindowEntry& entry)
{
    if (entry.geometry) {
        QRect place = *entry.geometry;
        if (place.width() <= 0 || place.height() <= 0)
            place.setSize(window.size());
        // Never smaller than its controls need, as a size saved at a larger scale or in a smaller
        // font would be.
        place.setSize(place.size().expandedTo(window.minimumSizeHint()));
        const std::vector<QRect> areas = areasFor(window);
        // A window of its own keeps its stored size where it fits the screen it lands on; a
        // sub-window is brought back into its area, and seen whole there once it is shown.
        place = window.isWindow() ? clampedToItsScreen(place, areas) : ontoNearestArea(place, areas);
        window.move(place.topLeft());
        window.resize(place.size());
    }
    if (entry.state == WindowShowState::Maximized)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QRect keptInside(QRect window, const QRect& area)
{
    window.moveLeft(std::max(area.left(), std::min(window.left(), area.right() - window.width() + 1)));
    window.moveTop(std::max(area.top(), std::min(window.top(), area.bottom() - window.height() + 1)));
    return window;
}

namespace {

// Grows the frame by as much as `needed` exceeds `room`, within the screen the frame is on.
void growFrame(QWidget& frame, QSize needed, QSize room)
{
    const QSize extra = (needed - room).expandedTo(QSize(0, 0));
    if ((extra.width() == 0 && extra.height() == 0) || frame.isMaximized() || frame.isFullScreen())
        return;
    const QScreen* screen = frame.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize decoration = frame.frameGeometry().size() - frame.size();
    const QSize wanted = (frame.size() + extra).boundedTo(available.size() - decoration);
    if (wanted == frame.size())
        return;
    frame.resize(wanted);
    QRect outer(frame.frameGeometry().topLeft(), wanted + decoration);
    frame.move(keptInside(outer, available).topLeft());
}

// The part of the frame where its windows are: the central widget of a main window.
QRect windowAreaOf(const QWidget& frame)
{
    const QWidget* area = &frame;
    if (const auto* main = qobject_cast<const QMainWindow*>(&frame); main && main->centralWidget())
        area = main->centralWidget();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

} // namespace

void showWhole(QWidget& window)
{
    if (window.isMaximized() || window.isMinimized())
        return;
    if (auto* child = qobject_cast<QMdiSubWindow*>(&window)) {
        QMdiArea* area = child->mdiArea();
        if (!area)
            return;
        growFrame(*area->window(), child->size(), area->viewport()->size());
        const QRect visible = area->viewport()->rect();
        // Still too large for the area: as small as its window allows, so that more of it is seen.
        if (child->width() > visible.width() || child->height() > visible.height())
            child->resize(child->size().boundedTo(visible.size()).expandedTo(child->minimumSizeHint()));
        child->move(keptInside(child->geometry(), visible).topLeft());
        return;
    }
    const QWidget* caller = window.parentWidget();
    if (!caller)
        return;
    const QRect area = windowAreaOf(*caller->window());
    const QRect outer = window.frameGeometry();
    const QPoint moved = keptInside(outer, area).topLeft() - outer.topLeft();
    window.move(window.pos() + moved);
}

void fitOnItsScreen(QWidget& window, int share)
{
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isMinimized() || window.isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QSize decoration = window.frameGeometry().size() - window.size();
    const QSize room = available.size() * share / 100 - decoration;
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
    const QRect outer = window.frameGeometry();
    window.move(window.pos() + (keptInside(outer, available).topLeft() - outer.topLeft()));
}

WindowEntry read(const QWidget& window)
{
    WindowEntry entry;
    if (window.isMinimized())
        entry.state = WindowShowState::Minimized;
    else if (window.isMaximized())
        entry.state = WindowShowState::Maximized;
    else
        entry.geometry = QRect(window.pos(), window.size());
    return entry;
}

} // namespace zendrel::WindowPlacement
