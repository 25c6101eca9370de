/*
 * Restores a window's stored place and reads the present one back. apply() collects the areas the
 * window may lie on, lets ontoNearestArea() correct a place that cannot be reached, and then moves
 * and resizes the window. Areas and places share one coordinate system: the desktop's for
 * top-level windows, the parent's for sub-windows.
 */
#include "gui/common/WindowPlacement.h"

#include <QGuiApplication>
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

} // namespace

void apply(QWidget& window, const WindowEntry& entry)
{
    if (entry.geometry) {
        QRect place = *entry.geometry;
        if (place.width() <= 0 || place.height() <= 0)
            place.setSize(window.size());
        place = ontoNearestArea(place, areasFor(window));
        window.move(place.topLeft());
        window.resize(place.size());
    }
    // A stored minimised state is not applied; the window keeps the state it has.
    if (entry.state == WindowShowState::Maximized)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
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
