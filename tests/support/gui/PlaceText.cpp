/*
 * Formats both rectangles alike, for example "(5, 8) 40x30 inside (0, 0) 100x80".
 */
#include "support/gui/PlaceText.h"

namespace zendrel::test {

QString placeText(const QRect& inner, const QRect& outer)
{
    const auto text = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return text(inner) + QStringLiteral(" inside ") + text(outer);
}

} // namespace zendrel::test
