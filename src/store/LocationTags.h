#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// The tags of a location as its Tags field keeps them: each tag trimmed (inner runs of white space
// made one blank), none blank, none twice (letter case ignored, the first spelling kept), joined by
// commas, and only whole tags within the field's width. Every writer of the field goes through
// normalised(), so that a tag is found the same way whichever way it came in.
namespace LocationTags {

// `tags` separated by commas, as typed, given by a document or stored, in the stored form.
QString normalised(const QString& tags);
// The same for tags given one by one; a tag holding a comma counts as the tags it separates.
QString joined(const QStringList& tags);
// The tags of a stored (or any) value, one by one.
QStringList split(const QString& tags);
// Whether every tag of `typed` fits the field in the stored form, so that none would be left out.
bool fits(const QString& typed);
// The tags as a form shows them for editing: separated by a comma and a blank.
QString shown(const QString& tags);
// Whether `tags` holds the tag `name`, whole, letter case ignored.
bool holds(const QString& tags, const QString& name);

} // namespace LocationTags

} // namespace zendrel
