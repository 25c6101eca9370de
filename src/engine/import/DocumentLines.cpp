#include "engine/import/DocumentLines.h"

#include "store/LineFileManager.h"

namespace zendrel {

DocumentLines::DocumentLines(LineFileManager& file, Cut cut) : m_file(file), m_cut(cut) {}

qsizetype DocumentLines::cutPoint(const QString& text) const
{
    // Only in the second half, so that every cut moves on by at least half a line.
    const qsizetype from = text.size() / 2;
    qsizetype at = -1;
    if (m_cut == Cut::AfterTag)
        at = text.lastIndexOf(QLatin1Char('>'));
    else if (m_cut == Cut::AfterBlank)
        at = text.lastIndexOf(QLatin1Char(' '));
    return at >= from ? at + 1 : text.size();
}

bool DocumentLines::next(QString* line)
{
    QString text = std::move(m_carry);
    m_carry.clear();
    for (;;) {
        if (!m_file.next(&m_record)) {
            *line = std::move(text);
            return !line->isEmpty();
        }
        if (m_dropping) {
            m_dropping = m_file.continues();
            continue;
        }
        text += m_record;
        if (!m_file.continues())
            break;
        if (text.size() >= kLongestLine) {
            if (m_cut == Cut::Drop) {
                m_dropping = true;
                break;
            }
            const qsizetype cut = cutPoint(text);
            m_carry = text.mid(cut);
            text.truncate(cut);
            break;
        }
    }
    *line = std::move(text);
    return true;
}

} // namespace zendrel
