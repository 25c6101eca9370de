#include "platform/InternetShortcut.h"

#include "platform/LineFile.h"

#include <QFile>

// CSimpleIniA finds sections and keys without regard to letter case and hands values back as the
// bytes that stand in the file.
#include <SimpleIni.h>

namespace zendrel {

QString readInternetShortcut(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    if (ini.LoadData(data.constData(), std::size_t(data.size())) < 0)
        return QString();
    const char* value = ini.GetValue("InternetShortcut", "URL", nullptr);
    // Only the value is decoded: a shortcut written by an older browser may hold Windows-1252 bytes
    // elsewhere in the file without spoiling a UTF-8 address.
    return value ? decodeDocumentText(QByteArray(value)) : QString();
}

} // namespace zendrel
