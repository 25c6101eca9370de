/*
 * Decides how an import reads a document, and reads those that are taken whole. planReading()
 * makes the plan from the chosen type and looks at the start of the file only for Json and
 * Detected. The kind in a plan of Way::Whole is what readWholeDocument() needs to pick a reader,
 * and unreadableDocument() turns a reader's failure into words for the user.
 */
#include "engine/import/ReadingPlan.h"

#include "engine/import/DocumentReaders.h"

#include <QFile>

namespace zendrel {

namespace {

QString kindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Xbel:
        return QStringLiteral("an XBEL bookmark file");
    case DocumentKind::FirefoxBackup:
    case DocumentKind::FirefoxBackupLz4:
        return QStringLiteral("a Firefox JSON backup");
    case DocumentKind::ChromiumBookmarks:
        return QStringLiteral("a Chromium Bookmarks file");
    case DocumentKind::ServiceExport:
        return QStringLiteral("a Pinboard or Delicious JSON export");
    case DocumentKind::BookmarkFile:
        return QStringLiteral("a bookmark file");
    case DocumentKind::Html:
        return QStringLiteral("an HTML document");
    case DocumentKind::OtherJson:
        return QStringLiteral("a JSON document");
    case DocumentKind::CommaSeparatedHeader:
    case DocumentKind::CommaDelimited:
        return QStringLiteral("a comma-delimited file");
    case DocumentKind::Text:
        break;
    }
    return QStringLiteral("a text file");
}

// OtherJson counts too, so that byKind() refuses it in its own words, naming the files that are
// read, instead of it being called no JSON document.
bool isJson(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::FirefoxBackup:
    case DocumentKind::FirefoxBackupLz4:
    case DocumentKind::ChromiumBookmarks:
    case DocumentKind::ServiceExport:
    case DocumentKind::OtherJson:
        return true;
    default:
        return false;
    }
}

ReadingPlan lines(ImportType type, DocumentKind kind)
{
    ReadingPlan plan;
    plan.way = ReadingPlan::Way::Lines;
    plan.lines = type;
    plan.kind = kind;
    return plan;
}

ReadingPlan refused(const QString& why)
{
    ReadingPlan plan;
    plan.way = ReadingPlan::Way::Refused;
    plan.refusal = why;
    return plan;
}

// For Way::Whole plan.lines keeps its default and means nothing; a refused plan likewise keeps the
// default kind, whatever was found.
ReadingPlan byKind(DocumentKind kind, const QString& name)
{
    ReadingPlan plan;
    plan.kind = kind;
    switch (kind) {
    case DocumentKind::BookmarkFile:
    case DocumentKind::Html:
        return lines(ImportType::Html, kind);
    case DocumentKind::CommaSeparatedHeader:
    case DocumentKind::CommaDelimited:
        return lines(ImportType::CommaDelimited, kind);
    case DocumentKind::Text:
        return lines(ImportType::Text, kind);
    case DocumentKind::OtherJson:
        return refused(
            name + QStringLiteral(" is a JSON document, but not one of the bookmark files Zendrel reads: a "
                                  "Firefox bookmark backup, a Chromium Bookmarks file, or a Pinboard or "
                                  "Delicious export"));
    case DocumentKind::ChromiumBookmarks:
    case DocumentKind::Xbel:
    case DocumentKind::FirefoxBackup:
    case DocumentKind::FirefoxBackupLz4:
    case DocumentKind::ServiceExport:
        plan.way = ReadingPlan::Way::Whole;
        return plan;
    }
    return plan;
}

// Reads no more than kKindSample bytes, as the kind is judged from the start alone. A file that
// cannot be opened gives an empty sample, just as an empty file does, and is not reported here.
QByteArray headOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kKindSample) : QByteArray();
}

} // namespace

ReadingPlan planReading(const QString& name, ImportType type)
{
    switch (type) {
    case ImportType::Html:
    case ImportType::CommaDelimited:
    case ImportType::Text:
    case ImportType::Unknown:
        // The chosen type stands without a look at the file, so the kind is Text even for Html or
        // CommaDelimited and says nothing about the content.
        return lines(type, DocumentKind::Text);
    case ImportType::Xbel:
        return byKind(DocumentKind::Xbel, name);
    case ImportType::Json: {
        const DocumentKind kind = documentKind(headOf(name));
        // A file found to be Html but chosen as Json ends here with "FILE is not a JSON document:
        // it is an HTML document".
        if (!isJson(kind))
            return refused(name + QStringLiteral(" is not a JSON document: it is ") + kindName(kind));
        return byKind(kind, name);
    }
    case ImportType::Detected:
        break;
    }
    return byKind(documentKind(headOf(name)), name);
}

// Expects a kind whose plan is Way::Whole, since one not named in the switch is read as a service
// export. Chromium comes first because its reader takes the path, not the bytes.
BrowserReading readWholeDocument(const QString& path, DocumentKind kind)
{
    if (kind == DocumentKind::ChromiumBookmarks)
        return readChromiumBookmarks(path);
    BrowserReading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.failure = QStringLiteral("it could not be read (") + file.errorString() + QLatin1Char(')');
        return reading;
    }
    const QByteArray document = file.readAll();
    switch (kind) {
    case DocumentKind::Xbel:
        return DocumentReaders::readXbel(document);
    case DocumentKind::FirefoxBackup:
    case DocumentKind::FirefoxBackupLz4:
        return DocumentReaders::readFirefoxBackup(document);
    default:
        return DocumentReaders::readServiceExport(document);
    }
}

QString unreadableDocument(const QString& name, DocumentKind kind, const QString& failure)
{
    // The Chromium reader names the file itself; the others' words follow the name.
    if (kind == DocumentKind::ChromiumBookmarks)
        return failure;
    // The "is not an XBEL file: it is empty" of readXbel() becomes "FILE is not an XBEL file: it
    // is empty".
    return name + QLatin1Char(' ') + failure;
}

} // namespace zendrel
