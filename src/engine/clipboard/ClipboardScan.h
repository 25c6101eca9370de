#pragma once

#include "store/Records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace zendrel {

// What one clipboard text yields: the new locations in the order they appear, ready to be added (rating
// 0), and the categories they need, each once (in the letter case of its first use), in the order they
// are met. A category is needed also by a location that is then passed over as an in-page anchor or as
// already stored: it is added all the same.
struct ClipboardFind
{
    std::vector<LocationRecord> locations;
    QStringList categories;
};

// Whether a location equal to this one, letter case ignored, is already stored.
using StoredLocationCheck = std::function<bool(const QString& location)>;

// The locations in a text copied to the clipboard. The whole text is read in one pass:
//
// - Links: every "href" (any letter case) followed by "=" and an address, quoted or up to a blank or
//   ">". The address needs a ":" (relative links are passed over) and must not begin with "#" (in-page
//   anchors). The link text up to "</a>" is the description; the text after "</a>" is the site
//   information unless it begins with another tag. Character references are decoded in the address,
//   the texts and the heading.
// - Plain locations, read only once no "href" remains: the first "http://" or "https://" of what is
//   left, else "ftp://", "telnet://", "mailto:", else "www." (given "http://" in front). A blank, a tab,
//   a line break or the end of the text ends one; the rest of its own line is its description.
// - The category is "Clipboard", or the text of a heading ("<h1>Tools</h1>", a bookmark file's
//   "<H3 ADD_DATE=...>Tools</H3>", "<hr>Tools") that comes before the next link in the text still to be
//   read: a heading is used for the one link that follows it.
// - A location without a description is described as "Added from clipboard MAR 14,2001 11:45PM" and
//   the location, from `now`. The keyword is proposedKeyword's. Texts are cut to their fields' widths.
// - A location for which `isStored` answers true, or one found earlier in the same text (letter case
//   ignored), is passed over.
ClipboardFind scanClipboardText(QStringView text, const QDateTime& now, const StoredLocationCheck& isStored);

// "Added from clipboard MAR 14,2001 11:45PM http://..." cut to the description's width.
QString clipboardDescription(const QDateTime& now, const QString& location);

} // namespace zendrel
