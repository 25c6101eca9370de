#include "platform/LineFile.h"

#include "platform/TextField.h"

#include <QStringDecoder>

#include <cstring>

namespace zendrel {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decodeText(QByteArrayView bytes)
{
    // A U+FEFF is a character here; only the reader takes the document's first three bytes as a
    // signature.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(bytes);
}

} // namespace

QString decodeDocumentText(const QByteArray& bytes)
{
    return decodeText(bytes);
}

bool LineFileReader::open(const QString& path)
{
    close();
    m_file.setFileName(path);
    // Unbuffered: the reader keeps a block of its own and finds the lines in it.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_block.resize(kBlockBytes);
    while (m_end < 3) {
        const qint64 n = m_file.read(m_block.data() + m_end, kBlockBytes - m_end);
        if (n <= 0)
            break;
        m_end += qsizetype(n);
    }
    if (m_end >= 3 && std::memcmp(m_block.constData(), "\xEF\xBB\xBF", 3) == 0)
        m_at = 3;
    return true;
}

void LineFileReader::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_block.clear();
    m_end = 0;
    m_at = 0;
    m_lineFeed = -1;
    m_blockStart = 0;
    m_line = QByteArrayView();
    m_joined.clear();
    m_pending.clear();
    m_pendingAt = 0;
    m_continues = false;
}

bool LineFileReader::fill()
{
    if (m_at < m_end)
        return true;
    if (!m_file.isOpen())
        return false;
    m_blockStart += m_end;
    m_at = 0;
    m_end = 0;
    m_lineFeed = -1;
    const qint64 n = m_file.read(m_block.data(), kBlockBytes);
    if (n <= 0)
        return false;
    m_end = qsizetype(n);
    return true;
}

// Looked for once per line feed, not once per line: in a document whose lines end in CR alone it is
// found (or not) once per block.
qsizetype LineFileReader::nextLineFeed()
{
    if (m_lineFeed < m_at) {
        const char* data = m_block.constData();
        const void* lf = std::memchr(data + m_at, '\n', size_t(m_end - m_at));
        m_lineFeed = lf ? static_cast<const char*>(lf) - data : m_end;
    }
    return m_lineFeed;
}

bool LineFileReader::readRawLine()
{
    m_joined.resize(0);
    m_line = QByteArrayView();
    if (!fill())
        return false;
    bool joined = false;
    for (;;) {
        const char* data = m_block.constData();
        const qsizetype lf = nextLineFeed();
        const void* cr = std::memchr(data + m_at, '\r', size_t(lf - m_at));
        const qsizetype end = cr ? static_cast<const char*>(cr) - data : lf;
        if (end < m_end) {
            if (joined)
                m_joined.append(data + m_at, end - m_at);
            m_line = joined ? QByteArrayView(m_joined) : QByteArrayView(data + m_at, end - m_at);
            m_at = end + 1;
            if (data[end] == '\r') {
                if (m_at == m_end) {
                    // The LF of a CR LF may begin the next block, which takes the block's place.
                    if (!joined)
                        m_joined = m_line.toByteArray();
                    m_line = m_joined;
                    if (!fill())
                        return true;
                }
                if (m_block.at(m_at) == '\n')
                    ++m_at;
            }
            return true;
        }
        m_joined.append(data + m_at, m_end - m_at);
        joined = true;
        m_at = m_end;
        if (!fill()) {
            m_line = m_joined;
            return true;
        }
    }
}

bool LineFileReader::readLine(QString* line)
{
    if (m_pendingAt >= m_pending.size()) {
        m_pendingAt = 0;
        if (!readRawLine()) {
            m_pending.clear();
            m_continues = false;
            return false;
        }
        m_pending = decodeText(m_line);
        // A line that crossed blocks is held decoded from here on; its bytes are let go, so that a long
        // line is not held twice while it is read.
        if (m_joined.capacity() > kBlockBytes) {
            m_line = QByteArrayView();
            m_joined = QByteArray();
        }
        // A line of no more than a record, as nearly all are, is handed over as it is.
        if (m_pending.size() <= kLineWidth) {
            *line = std::move(m_pending);
            m_pending.clear();
            m_continues = false;
            return true;
        }
    }
    // Cut after 512 characters, never between the halves of a surrogate pair. The line is handed over
    // from where the last record ended, never copied again, so a line of any length costs its length.
    qsizetype cut = m_pendingAt;
    for (int n = 0; n < kLineWidth && cut < m_pending.size(); ++n) {
        if (m_pending.at(cut).isHighSurrogate() && cut + 1 < m_pending.size() &&
            m_pending.at(cut + 1).isLowSurrogate())
            ++cut;
        ++cut;
    }
    *line = m_pending.mid(m_pendingAt, cut - m_pendingAt);
    m_pendingAt = cut;
    m_continues = m_pendingAt < m_pending.size();
    if (!m_continues) {
        m_pending.clear();
        m_pendingAt = 0;
    }
    return true;
}

bool LineFileWriter::open(const QString& path, Mode mode, LineCut cut)
{
    close();
    m_pending.resize(0);
    m_cut = cut;
    m_closeError.clear();
    m_file.setFileName(path);
    // Unbuffered: the lines are held back here, in blocks, rather than copied once more.
    return m_file.open(QIODevice::Unbuffered | QIODevice::WriteOnly |
                       (mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate));
}

QByteArray LineFileWriter::encodeLine(const QString& text)
{
    return encodeLine(text, LineCut::AtWidth);
}

namespace {

// Appends `text` as UTF-8: ASCII, as most lines are, narrowed in place, anything else converted.
void appendUtf8(QByteArray* out, QStringView text)
{
    const qsizetype at = out->size();
    out->resize(at + text.size());
    char* bytes = out->data() + at;
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (units[i] >= 0x80) {
            out->resize(at);
            out->append(text.toUtf8());
            return;
        }
        bytes[i] = char(units[i]);
    }
}

qsizetype keptLength(QStringView text, LineCut cut)
{
    return cut == LineCut::AtWidth ? cutToWidthLength(text, kLineWidth) : withoutTrailingBlanksLength(text);
}

} // namespace

QByteArray LineFileWriter::encodeLine(const QString& text, LineCut cut)
{
    QByteArray bytes;
    appendUtf8(&bytes, QStringView(text).left(keptLength(text, cut)));
    bytes.append("\r\n", 2);
    return bytes;
}

bool LineFileWriter::addLine(const QString& text)
{
    if (!m_file.isOpen())
        return false;
    appendUtf8(&m_pending, QStringView(text).left(keptLength(text, m_cut)));
    m_pending.append("\r\n", 2);
    return m_pending.size() < kBlockBytes || writePending();
}

bool LineFileWriter::writePending()
{
    // A write that a full disk cut short leaves no reason behind; writing the rest once more meets
    // the system's ("No space left on device").
    qsizetype written = 0;
    while (written < m_pending.size()) {
        const qint64 n = m_file.write(m_pending.constData() + written, m_pending.size() - written);
        if (n <= 0)
            break;
        written += qsizetype(n);
    }
    const bool whole = written == m_pending.size();
    m_pending.resize(0); // the storage stays for the next block
    return whole;
}

bool LineFileWriter::close()
{
    if (!m_file.isOpen())
        return true;
    const bool ok = writePending() && m_file.error() == QFileDevice::NoError;
    m_closeError = ok ? QString() : m_file.errorString();
    m_file.close();
    return ok;
}

QString LineFileWriter::errorString() const
{
    // After a failed open() the saved text is empty, so the file's own reason is returned.
    return m_file.isOpen() || m_closeError.isEmpty() ? m_file.errorString() : m_closeError;
}

} // namespace zendrel
