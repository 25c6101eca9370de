#pragma once

#include "database/KeyedFile.h"
#include "store/Records.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace zendrel {

// The kinds of HTML fragment, numbered as the export refers to them.
enum class FragmentKind
{
    ReplaceTitle = 1,
    BeforeCategory,
    BeforeCategoryTitle,
    AfterCategoryTitle,
    AfterCategory
};

// The text that CatHTML stores for a kind ("Replace Title", ...).
QString fragmentKindText(FragmentKind kind);

// The fragment of a category and kind, as HTM:KeyCategoryHTML finds it (letter case ignored); an
// empty text when there is none. The run asks for the categories in the order the locations come in,
// which is the key's order too, so the fragments are read with one reading position that moves
// forward with them: each fragment is read once, and the category asked for last is kept for the
// kinds asked for next. A category that sorts before the one asked for last starts the reading again.
class FragmentLookup
{
public:
    explicit FragmentLookup(KeyedFile& fragmentsFile);

    QString operator()(const QString& category, FragmentKind kind);

private:
    void moveTo(const QString& category, const QByteArray& fold);
    bool read(FragmentRecord* record, QByteArray* fold);

    KeyCursor m_cursor;
    bool m_started = false;
    bool m_exhausted = false;
    QByteArray m_fold;  // the category of m_texts, as the key orders it
    QString m_texts[5]; // its fragments by kind
    std::optional<std::pair<FragmentRecord, QByteArray>> m_ahead; // read, but of a later category
};

// The HTML of every fragment of `category` in the order of HTM:KeyCategoryHTML (by the kind's text,
// letter case ignored), without the one of kind `leftOut` when given; read on a reading position of
// its own.
QStringList fragmentsInKeyOrder(KeyedFile& fragmentsFile, const QString& category,
                                std::optional<FragmentKind> leftOut = std::nullopt);

} // namespace zendrel
