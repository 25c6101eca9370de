#pragma once

#include "engine/import/BrowserBookmarks.h"
#include "engine/import/DocumentKind.h"
#include "engine/import/ImportType.h"

#include <QString>

namespace zendrel {

// How an import reads its document: line by line as one of the three kinds of the import window, or
// whole, as a document of bookmarks; or not at all, with the reason in words for the user.
struct ReadingPlan
{
    enum class Way
    {
        Lines,
        Whole,
        Refused
    };
    Way way = Way::Lines;
    ImportType lines = ImportType::Html; // Way::Lines: the kind of lines
    DocumentKind kind = DocumentKind::Text;
    QString refusal; // Way::Refused: what the user is told
};

// The plan for the document `name` of `type`: the three kinds of the window as they are; Detected by
// the document's content; Json as whichever JSON document it is; Xbel as XBEL.
ReadingPlan planReading(const QString& name, ImportType type);

// The bookmarks of a document read whole.
BrowserReading readWholeDocument(const QString& path, DocumentKind kind);

// "FILE is a Firefox JSON backup: why", for a document of a known kind that could not be read, from
// the reader's `failure`.
QString unreadableDocument(const QString& name, DocumentKind kind, const QString& failure);

} // namespace zendrel
