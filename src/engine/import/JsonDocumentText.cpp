/*
 * Parses JSON bytes and turns a parser error into a short phrase that gives the place as a byte of
 * the document as it was handed in, signature included.
 */
#include "engine/import/JsonDocumentText.h"

#include <QJsonParseError>

namespace zendrel {

JsonDocumentText JsonDocumentText::parse(const QByteArray& bytes)
{
    JsonDocumentText out;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error;
    out.document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError)
        return out;
    out.document = QJsonDocument();
    // The parser's offset is just past the byte it stopped at: that byte's number counting from 1.
    const qint64 at = qMax<qint64>(1, error.offset) + (text.size() < bytes.size() ? 3 : 0);
    // Had a signature been cut off, its three bytes are counted back in: an offset of 7 is
    // reported as byte 10.
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
        // A text that ends too early has no faulty byte, so the full length is given instead.
        out.damage = QStringLiteral("broken off after byte %1").arg(bytes.size());
        break;
    case QJsonParseError::DocumentTooLarge:
        out.damage = QStringLiteral("too large to read");
        break;
    case QJsonParseError::DeepNesting:
        out.damage = QStringLiteral("nested too deeply at byte %1").arg(at);
        break;
    default:
        out.damage = QStringLiteral("damaged at byte %1").arg(at);
        break;
    }
    return out;
}

} // namespace zendrel
