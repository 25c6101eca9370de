#pragma once

#include <QString>

namespace zendrel::test {

// The field list text of the locations browse, as it hands it to the query builder.
inline QString locationsFieldListText()
{
    return QString::fromUtf8("URL:Location¦0¦URL:Location¦@S60¦255¦1¦1¦¦¦«"
                             "URL:Description¦0¦URL:Description¦@S100¦100¦1¦1¦¦¦«"
                             "URL:Category¦0¦URL:Category¦@s30¦30¦1¦1¦¦¦«"
                             "URL:Rating¦0¦URL:Rating¦@N2¦2¦2¦1¦¦¦«"
                             "URL:Keyword¦0¦URL:Keyword¦@s10¦10¦1¦1¦¦¦«"
                             "URL:Information about site¦0¦URL:SiteInfo¦@s255¦1000¦1¦1¦¦¦«");
}

} // namespace zendrel::test
