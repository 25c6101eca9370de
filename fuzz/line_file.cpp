// The line file reader: any bytes read without a crash, as records of at most 512 characters; only
// the document's first three bytes can be taken as its signature.

#include "platform/LineFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace zendrel;

// An invariant that does not hold stops the run with the input that broke it.
#define check(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace {

int characters(const QString& s)
{
    return int(s.toUcs4().size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }
    LineFileReader reader;
    check(reader.open(path));
    QString line;
    qsizetype lines = 0;
    while (reader.readLine(&line)) {
        check(characters(line) <= kLineWidth);
        ++lines;
    }
    // Each line end makes at most one record more than the text holds characters.
    check(lines <= bytes.count('\n') + bytes.count('\r') + 1 + bytes.size() / kLineWidth);
    return 0;
}
