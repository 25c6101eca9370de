// The line file reader: any bytes read without a crash, as records of at most 512 characters that
// join into the lines a plain split of the bytes gives (CR, LF and CR LF ends; the signature only as
// the document's first three bytes), each line ending at the byte offset the reader reports. The
// first input byte, when not 0, puts that many bytes fewer than a block of filler before the rest, so
// that the rest falls across the reader's first block boundary.

#include "platform/LineFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

struct Line
{
    QString text;
    qint64 end = 0; // the byte after its line end
};

// The lines as the rules split them, without blocks.
std::vector<Line> split(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size()) {
        qsizetype j = i;
        while (j < bytes.size() && bytes.at(j) != '\n' && bytes.at(j) != '\r')
            ++j;
        Line line{decodeDocumentText(bytes.mid(i, j - i)), 0};
        if (j < bytes.size())
            j += bytes.at(j) == '\r' && j + 1 < bytes.size() && bytes.at(j + 1) == '\n' ? 2 : 1;
        line.end = j;
        lines.push_back(std::move(line));
        i = j;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    if (size == 0)
        return 0;
    const qsizetype filler = data[0] == 0 ? 0 : LineFileReader::kBlockBytes - data[0];
    const QByteArray bytes =
        QByteArray(filler, 'x') + QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    {
        QFile f(path);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }
    const std::vector<Line> expected = split(bytes);
    LineFileReader reader;
    check(reader.open(path));
    QString record;
    QString whole;
    std::size_t lines = 0;
    while (reader.readLine(&record)) {
        check(characters(record) <= kLineWidth);
        whole += record;
        if (reader.continues())
            continue;
        check(lines < expected.size());
        check(whole == expected[lines].text);
        check(reader.position() == expected[lines].end);
        whole.clear();
        ++lines;
    }
    check(lines == expected.size());
    check(reader.position() == bytes.size());
    return 0;
}
