/*
 * Turns a list of entries into an exported file by way of the real store and export run. The
 * entries are inserted first, each after its category, and the run then reads them back from the
 * store. Errors during the run are collected instead of ending it, and decide at the end whether a
 * path is returned.
 */
#include "support/ExportedEntries.h"

#include "engine/export/ErrorStop.h"
#include "engine/export/ExportRun.h"
#include "store/Store.h"

namespace zendrel::test {

namespace {

// Goes on past every error, remembering its text.
class GoOnStop : public ErrorStop
{
public:
    StopChoice stop(const QString& text) override
    {
        texts << text;
        return StopChoice::GoOn;
    }
    QStringList texts;
};

bool store(StoreFixture& f, const ExportedEntry& e)
{
    // Entries may share a category: the first one adds it and later ones find it, so it is not
    // inserted twice.
    if (!f.fetchCategory(e.category) && !f.addCategory(e.category))
        return false;
    FileManager& fm = f.store->locations().fileManager();
    if (!fm.ensureOpen())
        return false;
    LocationRecord url;
    url.location = e.location;
    url.description = e.description;
    url.category = e.category;
    url.siteInfo = e.siteInfo;
    url.keyword = e.keyword;
    url.tags = e.tags;
    return fm.insert(url, InsertMode::Quiet) == Outcome::Done;
}

} // namespace

QString exportEntries(StoreFixture& f, const std::vector<ExportedEntry>& entries, ExportType type,
                      const QString& fileName)
{
    f.store->categories().open();
    f.store->locations().open();
    for (const ExportedEntry& e : entries) {
        if (!store(f, e))
            return QString();
    }
    f.store->locations().close();
    f.store->categories().close();
    ExportOptions options;
    options.fileName = f.folder.file(fileName);
    options.type = type;
    options.order = ExportOrder::Description; // bookmark collections are in category order all the same
    options.categories = CategorySelection::All;
    options.siteInfo = false;
    options.ratings = false;
    GoOnStop stop;
    ExportRun run(*f.store, stop, options);
    // Since the stop answers GoOn, a run can complete in spite of errors; one collected text is
    // enough to make the path blank.
    if (run.run() != ExportResult::Completed || !stop.texts.isEmpty())
        return QString();
    return options.fileName;
}

} // namespace zendrel::test
