/*
 * Lets the document take an insertion first and then cuts off the end of it that exceeds the
 * limit. The limit counts code points while cursor positions count UTF-16 units, and leadingSize
 * converts between them.
 */
#include "gui/common/MemoBox.h"

#include "platform/TextField.h"

#include <QTextCursor>
#include <QTextDocument>

namespace zendrel {

namespace {

// The length, in UTF-16 units, of the first `characters` characters (code points) of a text.
qsizetype leadingSize(const QString& text, int characters)
{
    qsizetype i = 0;
    // For a letter, a surrogate pair and a letter, the first 2 characters take 3 units. An
    // unpaired surrogate counts as one character.
    for (int n = 0; n < characters && i < text.size(); ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++i;
    }
    return i;
}

} // namespace

MemoBox::MemoBox(int characters, QWidget* parent) : QPlainTextEdit(parent), m_characters(characters)
{
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keepWithinLimit(position, added); });
}

void MemoBox::keepWithinLimit(int position, int added)
{
    const QString text = toPlainText();
    const int excess = characterCount(text) - m_characters;
    // The removal below fires contentsChange again; having added nothing, that call ends here.
    if (excess <= 0 || added <= 0)
        return;
    const QString inserted = text.mid(position, std::min<qsizetype>(added, text.size() - position));
    // With a limit of 10, 8 characters present and 5 pasted, the excess is 3 and the first 2
    // pasted are kept.
    const int keep = std::max(0, characterCount(inserted) - excess);
    QTextCursor cut(document());
    cut.setPosition(position + int(leadingSize(inserted, keep)));
    cut.setPosition(position + int(inserted.size()), QTextCursor::KeepAnchor);
    // Joined to the insertion's edit block, the cut is undone together with it in one step.
    cut.joinPreviousEditBlock();
    cut.removeSelectedText();
    cut.endEditBlock();
}

} // namespace zendrel
