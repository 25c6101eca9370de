/*
 * Refuses an edit as soon as LocationTags::fits rejects its text; it never reports Intermediate.
 */
#include "gui/locations/TagsValidator.h"

#include "store/LocationTags.h"

namespace zendrel {

QValidator::State TagsValidator::validate(QString& input, int& position) const
{
    Q_UNUSED(position);
    return LocationTags::fits(input) ? Acceptable : Invalid;
}

} // namespace zendrel
