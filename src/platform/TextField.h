#pragma once

#include <QByteArrayView>
#include <QString>

namespace zendrel {

// Fixed-width, blank-padded text as the data files keep it: a value is cut to its field's width in
// characters (code points, never inside a surrogate pair) and kept without trailing blanks, so a
// value that holds only blanks is stored as the empty text.
QString cutToWidth(const QString& text, int width);
QString withoutTrailingBlanks(const QString& text);
// The lengths, in code units, of what the two keep of `text`.
qsizetype cutToWidthLength(QStringView text, int width);
qsizetype withoutTrailingBlanksLength(QStringView text);
bool isBlank(const QString& text);
// Number of characters (code points) of a text.
int characterCount(const QString& text);

// UTF-8 as the data files hold it, decoded character for character: a leading U+FEFF is part of
// the text, not a signature to drop.
QString textFromUtf8(const char* data, qsizetype size);
// The same into `text`, written over its storage where that is large enough and held by no other
// string: a reader that keeps one string per field allocates nothing per record. A null QString for
// null bytes.
void assignTextFromUtf8(QString* text, QByteArrayView bytes);

// The letter-case-free form used by every key.
QString keyFold(const QString& text);

} // namespace zendrel
