#pragma once

#include <QSize>

class QWidget;

namespace zendrel {

// Sizes designed in dialog units, turned into pixels of a widget's font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its height.
namespace DialogUnits {

int width(const QWidget& widget, int units);
int height(const QWidget& widget, int units);
QSize size(const QWidget& widget, int widthUnits, int heightUnits);

} // namespace DialogUnits

} // namespace zendrel
