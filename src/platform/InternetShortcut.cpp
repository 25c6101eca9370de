#include "platform/InternetShortcut.h"

#include "platform/IniDocument.h"
#include "platform/LineFile.h"

#include <QFile>

namespace zendrel {

QString readInternetShortcut(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return parseInternetShortcut(file.readAll());
}

QString parseInternetShortcut(const QByteArray& contents)
{
    const std::optional<QByteArray> value =
        IniDocument::fromBytes(contents).value(QStringLiteral("InternetShortcut"), QStringLiteral("URL"));
    // Only the value is decoded: a shortcut written by an older browser may hold Windows-1252 bytes
    // elsewhere in the file without spoiling a UTF-8 address.
    return value ? decodeDocumentText(*value) : QString();
}

} // namespace zendrel
