#pragma once

#include <QRect>
#include <QString>

namespace zendrel::test {

// "(x, y) WxH inside (x, y) WxH": where a window stands against the room it should keep inside, for a
// failed check's message.
QString placeText(const QRect& inner, const QRect& outer);

} // namespace zendrel::test
