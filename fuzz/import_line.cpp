// Feeds arbitrary bytes to the import's line readers, one whole line at a time as the run hands them
// over: each reader must end, every text it gives must fit its field, and a reader taken one finding at
// a time must never go back in its line.
#include "engine/import/CommaDelimitedReader.h"
#include "engine/import/HtmlLineReader.h"
#include "engine/import/PlainTextReader.h"
#include "engine/text/HtmlEntities.h"
#include "platform/LineFile.h"
#include "platform/TextField.h"
#include "store/DataDictionary.h"
#include "store/LocationTags.h"

#include <QByteArray>

#include <cstdlib>

namespace {

using namespace zendrel;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Shared by the anchor, plain text and comma-delimited readers, so it holds only the rules common
// to all three; an empty location passes here.
void checkFields(const FoundLocation& found)
{
    check(characterCount(found.location) <= ImportText::kLocationWidth);
    check(characterCount(found.description) <= ImportText::kDescriptionWidth);
    check(characterCount(found.siteInfo) <= ImportText::kSiteInfoWidth);
    check(!found.location.startsWith(QLatin1Char(' ')));
    check(found.rating >= 0 && found.rating <= 99);
    check(characterCount(found.keyword) <= 10);
    // Blanks inside a tag are allowed; only an empty tag or blanks at its ends stop the run.
    for (const QString& tag : found.tags)
        check(!tag.isEmpty() && tag == tag.trimmed());
}

void readLine(const QString& line)
{
    // The same line is read under both values, since nothing is carried over from earlier lines
    // that could tell which applies.
    for (const BookmarkFile known : {BookmarkFile::NotDeclared, BookmarkFile::Declared}) {
        const HtmlLine html = readHtmlLine(line, known);
        for (const HtmlFinding& f : html.findings) {
            check(characterCount(f.heading) <= ImportText::kCategoryWidth);
            if (f.kind == HtmlFinding::Kind::Anchor) {
                checkFields(f.anchor);
                check(f.anchor.location.contains(QLatin1Char(':')));
                // The width bounds the tags joined into one text, so tags that each fit alone can
                // still fail together.
                check(characterCount(LocationTags::joined(f.anchor.tags)) <= kTagsWidth);
            }
        }
        if (html.bookmarkDescription)
            check(characterCount(*html.bookmarkDescription) <= ImportText::kSiteInfoWidth);
    }
    for (const FoundLocation& found : readPlainTextLine(line))
        checkFields(found);
    // Reads the line again through the scanner to watch its position, which may stay equal between
    // findings but never drop or pass the line's end.
    PlainTextScanner text(line);
    FoundLocation found;
    qsizetype at = 0;
    while (text.next(&found)) {
        check(text.position() >= at && text.position() <= line.size());
        at = text.position();
    }
    if (const auto csv = readCommaDelimitedLine(line)) {
        check(characterCount(csv->category) <= ImportText::kCategoryWidth);
        checkFields(csv->location);
    }
    // The result is dropped: this only shows that decoding any line comes to an end.
    HtmlEntities::decode(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype from = 0;
    // With <=, empty input still gives one empty line, and "a\n" gives "a" and then an empty line
    // at from = 2.
    while (from <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QString line = decodeDocumentText(bytes.mid(from, end - from));
        readLine(line);
        from = end + 1;
    }
    return 0;
}
