/*
 * Builds a hand-written list of six query fields in a fixed order, five of them text and one a
 * number.
 */
#pragma once

#include "engine/query/QueryFieldList.h"

namespace zendrel::test {

// The fields of the locations, as the locations browse hands them to the query builder.
inline std::vector<QueryField> locationsQueryFields()
{
    const auto text = [](const char* name, const char* picture, int size) {
        // The one name fills both name places, so this helper suits only fields whose two names
        // are equal.
        return QueryField{QString::fromLatin1(name), QString::fromLatin1(name), QString::fromLatin1(picture),
                          size, FieldKind::Text};
    };
    // Rating is spelled out because it is a number, the last entry because its two names differ.
    // Picture and size are independent: "@S60" goes with 255.
    return {text("URL:Location", "@S60", 255),
            text("URL:Description", "@S100", 100),
            text("URL:Category", "@s30", 30),
            QueryField{QStringLiteral("URL:Rating"), QStringLiteral("URL:Rating"), QStringLiteral("@N2"), 2,
                       FieldKind::Number},
            text("URL:Keyword", "@s10", 10),
            QueryField{QStringLiteral("URL:Information about site"), QStringLiteral("URL:SiteInfo"),
                       QStringLiteral("@s255"), 1000, FieldKind::Text}};
}

} // namespace zendrel::test
