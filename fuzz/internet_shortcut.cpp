// The internet shortcut reader: any file reads without a crash; a file whose section
// InternetShortcut holds URL gives that address.

#include "platform/InternetShortcut.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace zendrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("link.url"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    const QString url = readInternetShortcut(path);
    if (url.contains(QLatin1Char('\n')))
        std::abort();
    return 0;
}
