#pragma once

#include "engine/import/ImportText.h"

namespace zendrel {

// One thing a document gives an import run, in the document's order.
struct ImportItem
{
    enum class Kind
    {
        Guess,       // `text` is the category guess for the locations that follow
        Location,    // `found`
        Description, // `text` is the site information of the location met just before (a "<DD>")
    };
    Kind kind = Kind::Location;
    QString text;
    FoundLocation found;
};

// What an import run reads a document through: one reader per kind of document. The run takes the
// items of the piece in hand (a line, a record, a bookmark) with nextItem() until there are none, then
// moves on with nextPiece(), so that it can end a batch between any two items however long a line is.
class ImportSource
{
public:
    enum class Piece
    {
        Line,
        Record, // a comma-separated record, which may go on over several lines
        Bookmark
    };

    virtual ~ImportSource() = default;

    // Reads the next piece of the document; false at its end.
    virtual bool nextPiece() = 0;
    // The next item of the piece in hand; false when it holds no more.
    virtual bool nextItem(ImportItem* item) = 0;
    // What a piece is, for the run's summary; known once the first piece is read.
    virtual Piece piece() const { return Piece::Line; }
    // How far the reading has come, 0 to 100.
    virtual int percentDone() const = 0;
    // Whether a location may be followed by a Description item: then the run holds it back for that.
    virtual bool describesAfter() const { return false; }
    // How many entries were passed over as no locations to keep, so far, and what they are, for the
    // summary ("relative links and places in the same page").
    virtual qint64 leftOut() const { return 0; }
    virtual QString leftOutReason() const { return QString(); }
};

} // namespace zendrel
