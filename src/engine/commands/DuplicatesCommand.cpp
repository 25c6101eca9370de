/*
 * Lists groups of duplicate locations as tab-separated rows or as a JSON array. After the options
 * are checked, the files are opened, a read snapshot is taken and DuplicateScan fills the groups.
 * A group holds positions in the file rather than records, so its members are then fetched from
 * the same KeyedFile and turned into LocationRecords. A failed scan or fetch is reported and ends
 * the command with Refused.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/LocationRows.h"
#include "engine/commands/OpenFiles.h"
#include "engine/commands/RowPrinter.h"
#include "engine/links/DuplicateScan.h"
#include "store/LocationTags.h"
#include "store/Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zendrel::CommandLine {

const char* const kDuplicatesHelp =
    "Usage: zendrel [--data DIR] duplicates [--format tsv|json]\n"
    "Lists the groups of locations that are the same page: their addresses are equal once normalised\n"
    "(scheme and host in lower case, without www., the default port, a trailing slash, the fragment and\n"
    "the parameters utm_*, fbclid and gclid), or the last link check found them ending at the same\n"
    "address. tsv (the default) prints one line per location: the group's number, its kind (address or\n"
    "final address), then the location, description, category, rating and tags, separated by tabs and\n"
    "escaped as list escapes them. json prints an array of groups, each with its kind, the address its "
    "locations\n"
    "share and its locations.\n";

int duplicatesCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {QStringLiteral("--format")}, {});
    if (!p.error().isEmpty())
        return usage(kDuplicatesHelp, p.error());
    if (!p.positionals().isEmpty())
        return usage(kDuplicatesHelp, QStringLiteral("duplicates takes no arguments"));
    const QString format = p.value(QStringLiteral("--format"), QStringLiteral("tsv"));
    // Compared exactly, so "JSON" is refused; the code below can then treat whatever is not tsv as
    // json.
    if (format != QLatin1String("tsv") && format != QLatin1String("json"))
        return usage(kDuplicatesHelp, QStringLiteral("unknown format ") + format);

    OpenFiles files(store.locations());
    FileManager& fm = store.locations().fileManager();
    // Filled by beginRead and kept until the function returns, so the scan and the later fetches
    // by position run while it is held. Being declared after files, it is destroyed before them.
    std::optional<ReadSnapshot> snapshot;
    if (!LocationRows::beginRead(store, snapshot))
        return Refused;
    KeyedFile& file = *fm.file();
    std::vector<DuplicateGroup> groups;
    if (const EngineStatus s = DuplicateScan(file).run(&groups); !s.ok()) {
        store.reporter().report(Message::RecordRetrievalError, fm.messageArgs(s));
        return Refused;
    }
    RowPrinter rows;
    QJsonArray json;
    // Counts from 1 and appears only in tsv: groups of two and three locations give rows starting
    // 1, 1, 2, 2, 2. In JSON the nesting shows the group instead.
    int number = 0;
    for (const DuplicateGroup& g : groups) {
        ++number;
        const QByteArray kind = DuplicateScan::kindName(g.kind).toUtf8();
        QJsonArray members;
        for (qint64 position : g.positions) {
            StoredRecord stored;
            if (const EngineStatus s = file.get(position, &stored); !s.ok()) {
                store.reporter().report(Message::RecordRetrievalError, fm.messageArgs(s));
                return Refused;
            }
            LocationRecord r;
            r.fromValues(stored.values);
            if (format == QLatin1String("tsv")) {
                rows.print({QByteArray::number(number), kind, r.location.toUtf8(), r.description.toUtf8(),
                            r.category.toUtf8(), QByteArray::number(r.rating), r.tags.toUtf8()});
            } else {
                // The rating stays a number and the stored tag text is split into an array,
                // whereas the tsv row prints both as text.
                members.append(QJsonObject{
                    {QStringLiteral("location"), r.location},
                    {QStringLiteral("description"), r.description},
                    {QStringLiteral("category"), r.category},
                    {QStringLiteral("rating"), r.rating},
                    {QStringLiteral("tags"), QJsonArray::fromStringList(LocationTags::split(r.tags))}});
            }
        }
        // Added once the inner loop has gathered the members; the shared address is given here
        // alone, not in tsv.
        if (format == QLatin1String("json"))
            json.append(QJsonObject{{QStringLiteral("kind"), QString::fromUtf8(kind)},
                                    {QStringLiteral("address"), g.address},
                                    {QStringLiteral("locations"), members}});
    }
    // The array is written in one piece after the last record has been read, so a failed fetch
    // leaves no partial JSON on standard output. With no groups it is an empty array.
    if (format == QLatin1String("json")) {
        const QByteArray out = QJsonDocument(json).toJson(QJsonDocument::Indented);
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    } else {
        rows.finish();
    }
    return Success;
}

} // namespace zendrel::CommandLine
