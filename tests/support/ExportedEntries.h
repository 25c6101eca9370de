#pragma once

#include "engine/export/ExportOptions.h"
#include "support/StoreFixture.h"

#include <QString>

#include <vector>

namespace zendrel::test {

// A location as an export test gives it: the category is added when the store does not hold it.
struct ExportedEntry
{
    QString location;
    QString description;
    QString category;
    QString siteInfo;
    QString keyword;
    QString tags = QString(); // as stored: joined by commas
};

// Stores the entries, then exports every category of the catalogue as `type` (in category order, with
// neither site information nor ratings asked for) to `fileName` in the fixture's folder through the
// export run. The file's path, blank when storing or the run failed or the run stopped at an error.
QString exportEntries(StoreFixture& f, const std::vector<ExportedEntry>& entries, ExportType type,
                      const QString& fileName);

} // namespace zendrel::test
