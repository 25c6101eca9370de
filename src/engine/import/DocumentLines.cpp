/*
 * Turns the line file's records into whole lines and places a reader inside the line in hand by
 * bytes, counting from the start that the last next() noted.
 */
#include "engine/import/DocumentLines.h"

#include "store/LineFileManager.h"

namespace zendrel {

DocumentLines::DocumentLines(LineFileManager& file) : m_file(file) {}

int DocumentLines::percentDone(qsizetype position, qsizetype length) const
{
    const qint64 total = m_file.size();
    if (total <= 0)
        return 100;
    // The next line begins where the line file has read to.
    const qint64 lineBytes = m_file.position() - m_lineStart;
    // At character 300 of 400, in a line of 1000 bytes that starts at byte 5000, this gives 5750.
    const qint64 at =
        m_lineStart +
        (length > 0 ? qint64(double(lineBytes) * double(position) / double(length)) : lineBytes);
    return int(qBound(qint64(0), at * 100 / total, qint64(100)));
}

bool DocumentLines::next(QString* line)
{
    m_lineStart = m_file.position();
    if (!m_file.next(&m_record))
        return false;
    if (!m_file.continues()) {
        *line = std::move(m_record);
        return true;
    }
    QString text = std::move(m_record);
    while (m_file.continues() && m_file.next(&m_record))
        text += m_record;
    *line = std::move(text);
    return true;
}

} // namespace zendrel
