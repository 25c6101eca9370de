#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

namespace zendrel {

// A JSON document as the readers of whole bookmark documents take it: the bytes without a UTF-8
// signature, parsed; when they are not valid JSON, `damage` says how and where, in the program's
// words, to follow "is" ("broken off after byte 120", "damaged at byte 7", bytes counted from 1), and
// `document` is empty.
struct JsonDocumentText
{
    QJsonDocument document;
    QString damage;

    static JsonDocumentText parse(const QByteArray& bytes);
};

} // namespace zendrel
