#pragma once

#include <QString>

namespace zendrel {

// The common beginning of the frame set's page names, from the export file's name: the name up to its
// first full stop (directory included), then, by the length of its last part, its last character
// dropped (more than 7 characters), an underscore appended (fewer than 7) or nothing changed (7).
// So a name of up to 8 characters gives page names of at most 8 characters before the extension.
QString frameBaseName(const QString& exportFileName);

// The pages' names, each the base followed by a suffix. Category page k + 1 (k counting the pages
// after the first) is the base and k, the base's last character giving way from k = 10 on.
QString frameContentsPage(const QString& base);
QString frameFirstCategoryPage(const QString& base);
QString frameBannerPage(const QString& base);
QString frameCategoryPage(const QString& base, int pageNumber);

// The address by which the file `from` (the frame set, or the contents page) links `page`: the page's
// path relative to the folder of `from`, with "/" between its parts and percent-encoded where an
// address needs it, so that a browser finds it wherever the pages were written from.
QString framePageLink(const QString& from, const QString& page);

} // namespace zendrel
