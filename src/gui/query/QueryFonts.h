#pragma once

#include "engine/query/QueryDisplayTexts.h"

#include <QFont>

namespace zendrel::QueryFonts {

// The font the texts name at `nameIndex`, built on `base`; a missing family or size keeps base's.
QFont font(const QueryDisplayTexts& texts, QueryText nameIndex, const QFont& base);

} // namespace zendrel::QueryFonts
