/*
 * Runs one export from the command line, to a file or to standard output. The options are checked
 * and gathered into ExportOptions, an ExportRun is driven batch by batch under a progress display,
 * and finish gives the result. For standard output the run writes into a temporary folder, and the
 * document is copied out only after the run has completed. The file name therefore has to be
 * settled before the run is built.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/TerminalProgress.h"
#include "engine/export/ExportRun.h"
#include "platform/IniFile.h"
#include "platform/SettingsLocation.h"
#include "platform/TextField.h"
#include "store/Store.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace zendrel::CommandLine {

const char* const kExportHelp =
    "Usage: zendrel [--data DIR] export FILE|- [--type table|simple|frame|ascii|csv|bookmarks|xbel]\n"
    "           [--order Location|Description] [--category NAME] [--site-info] [--ratings]\n"
    "Exports the catalogue to FILE, which is replaced once the new export is complete, or with - to\n"
    "standard output (every type but frame, whose pages are several files). The type is\n"
    "table unless given, in any letter case; the window's names (\"HTML - Table\", \"HTML - Simple\",\n"
    "\"HTML - Frame\", \"ASCII\", \"Comma-Delimited\") are taken as spelt. frame also writes the frame "
    "set's\n"
    "pages beside FILE, with body tags unless Settings/BodyInFrame in ZENDRL.INI is 1. The order within\n"
    "a category is Location unless given; Description lists every location by description instead.\n"
    "--category exports that category alone (letter case ignored). The name of FILE may have up to 255\n"
    "characters. bookmarks (\"Bookmark File\") writes the bookmark file web browsers import, a folder per\n"
    "category. xbel (\"XBEL\") writes the XML bookmarks that KDE and floccus read, a folder per category.\n"
    "Writes no history and no settings.\n";

namespace {

// A type as a shell user types it: its short name in any letter case, or the window's name.
QString exportTypeFromCommandLine(const QString& typed)
{
    // Maps the short names to the names exportTypeNamed is asked for: "CSV" matches csv and
    // becomes "Comma-Delimited". A new type needs a row here for its short name to work.
    static const std::pair<const char*, const char*> kTypes[] = {
        {"table", "HTML - Table"}, {"simple", "HTML - Simple"}, {"frame", "HTML - Frame"},
        {"ascii", "ASCII"},        {"csv", "Comma-Delimited"},  {"bookmarks", "Bookmark File"},
        {"xbel", "XBEL"},
    };
    for (const auto& [shortName, name] : kTypes) {
        if (typed.compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    // Text that matches no short name goes back unchanged, so a window name passes through and an
    // unknown one is left for the caller to refuse.
    return typed;
}

} // namespace

int exportCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(
        args, {QStringLiteral("--type"), QStringLiteral("--order"), QStringLiteral("--category")},
        {QStringLiteral("--site-info"), QStringLiteral("--ratings")});
    if (!p.error().isEmpty())
        return usage(kExportHelp, p.error());
    if (p.positionals().size() != 1 || isBlank(p.positionals()[0]))
        return usage(kExportHelp, QStringLiteral("export takes one FILE"));
    // The name is never cut: a shorter one would be another file.
    if (characterCount(withoutTrailingBlanks(p.positionals()[0])) > kExportFileNameWidth)
        return usage(
            kExportHelp,
            QStringLiteral("the name of FILE is longer than %1 characters").arg(kExportFileNameWidth));
    const QString type =
        exportTypeFromCommandLine(p.value(QStringLiteral("--type"), QStringLiteral("HTML - Table")));
    // Has to come before the result of exportTypeNamed is dereferenced below, since a name may
    // belong to no type.
    if (!exportTypeNamed(type))
        return usage(kExportHelp,
                     QStringLiteral("unknown type ") + p.value(QStringLiteral("--type"), QString()));
    // Matched exactly, unlike the short type names: "description" is refused.
    const QString order = p.value(QStringLiteral("--order"), QStringLiteral("Location"));
    if (order != QLatin1String("Location") && order != QLatin1String("Description"))
        return usage(kExportHelp, QStringLiteral("unknown order ") + order);

    // The options that the export window would hand to the run; nothing is kept afterwards.
    ExportOptions options;
    options.fileName = cutToWidth(p.positionals()[0], kExportFileNameWidth);
    options.type = *exportTypeNamed(type);
    options.order = order == QLatin1String("Description") ? ExportOrder::Description : ExportOrder::Location;
    // Kept optional so that a category given can be told from none: with none, all categories are
    // selected and the name stays empty.
    const std::optional<QString> category = p.value(QStringLiteral("--category"));
    options.categories = category ? CategorySelection::Selected : CategorySelection::All;
    options.category = category.value_or(QString());
    options.siteInfo = p.isSet(QStringLiteral("--site-info"));
    options.ratings = p.isSet(QStringLiteral("--ratings"));
    // As the frame reads it: only BodyInFrame=1 drops the body tags of the frame set's pages.
    bool isNumber = false;
    // Text that is not a number leaves isNumber false and keeps the body tags, as does 2; "1", " 1
    // " and "1.0" all come out as 1.0 and select Without.
    const double bodyInFrame = IniFile(settingsFile(QLatin1String(kProgramSettingsFile)))
                                   .value(QStringLiteral("Settings"), QStringLiteral("BodyInFrame"))
                                   .trimmed()
                                   .toDouble(&isNumber);
    options.frameBodyTags = isNumber && bodyInFrame == 1.0 ? FrameBodyTags::Without : FrameBodyTags::With;

    // Standard output gets the document once it is complete, as a file would be replaced.
    const bool toStandardOutput = p.positionals()[0] == QLatin1String("-");
    // Filled only for "-". QTemporaryDir removes its folder when destroyed, so it is declared at
    // this level to outlast both the run and the reading back below.
    std::optional<QTemporaryDir> staging;
    if (toStandardOutput) {
        if (options.type == ExportType::HtmlFrame)
            return usage(kExportHelp, QStringLiteral("the frame set's pages cannot go to standard output"));
        staging.emplace();
        if (!staging->isValid()) {
            write(stderr, QStringLiteral("zendrel: no temporary folder for the export: %1\n")
                              .arg(staging->errorString()));
            return Refused;
        }
        // Replaces the "-" that was taken as a file name above, and must come before options is
        // handed to ExportRun.
        options.fileName = staging->filePath(QStringLiteral("export"));
    }

    StandardErrorStop stop;
    ExportRun run(store, stop, options);
    {
        // The inner block ends the progress display before finish is called and before the
        // document is written out.
        TerminalProgress progress(QStringLiteral("export"));
        // A failed start skips the batches, but finish is still called and gives the result.
        if (run.start()) {
            while (run.processBatch() == ExportRun::Batch::More)
                progress.show(run.percentDone());
        }
    }
    // A result other than Completed returns before the copying, so no part of an incomplete export
    // reaches standard output.
    if (run.finish() != ExportResult::Completed)
        return Refused;
    if (toStandardOutput) {
        QFile document(options.fileName);
        if (!document.open(QIODevice::ReadOnly)) {
            write(
                stderr,
                QStringLiteral("zendrel: the export cannot be read back: %1\n").arg(document.errorString()));
            return Refused;
        }
        // Copies blocks of at most 65,536 bytes (1 << 16) rather than loading the whole document:
        // 150,000 bytes go out as 65,536, 65,536 and 18,928. The text is not decoded on the way.
        while (!document.atEnd()) {
            const QByteArray block = document.read(1 << 16);
            std::fwrite(block.constData(), 1, std::size_t(block.size()), stdout);
        }
    }
    return Success;
}

} // namespace zendrel::CommandLine
