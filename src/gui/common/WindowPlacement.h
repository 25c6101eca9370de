#pragma once

#include "platform/WindowPositionStore.h"

#include <QRect>

class QWidget;

namespace zendrel {

// Puts a window where its stored entry says and reads the entry back, for top-level windows and for
// MDI sub-windows alike (a sub-window's geometry is relative to its MDI area).
namespace WindowPlacement {

// The geometry first, then the maximised state. A stored size of zero or less keeps the designed size;
// a stored size smaller than the window's controls need is made as large as they need.
// A window of its own is put whole on the screen holding most of its stored place (the primary screen
// when the place lies on none), made smaller when it would not fit there; a sub-window whose place
// lies outside its MDI area is moved onto the area.
void apply(QWidget& window, const WindowEntry& entry);
// How the window is shown now; the geometry only when it is neither maximised nor minimised.
WindowEntry read(const QWidget& window);

// `window` moved up or left (or down or right) as little as it takes to lie whole inside `area`; one
// larger than the area keeps its top-left corner at the area's.
QRect keptInside(QRect window, const QRect& area);
// Puts a window of the frame where it can be seen whole: a sub-window inside its MDI area's visible
// part, the frame growing first (as far as its screen allows) when the area is too small for it, and
// the sub-window made as small as it allows when even that is not enough; a window of its own (a
// dialog over a window of the frame) inside the frame's window area.
void showWhole(QWidget& window);
// A window of its own, with its decoration, made to fit the screen it is on (at most `share` percent
// of it) and moved onto it as little as it takes.
void fitOnItsScreen(QWidget& window, int share = 100);

} // namespace WindowPlacement

} // namespace zendrel
