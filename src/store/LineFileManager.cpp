/*
 * Puts a line reader and a line writer behind one interface: the access given to open() decides
 * which of the two it opens, and next() then reads or add() writes.
 */
#include "store/LineFileManager.h"

namespace zendrel {

LineFileManager::LineFileManager(QString label) : m_label(std::move(label)) {}

bool LineFileManager::open(const QString& name, Access access, LineCut cut)
{
    // Ends what an earlier open() left, so switching from reading to writing starts with both
    // sides closed.
    close();
    m_openedName = name;
    if (access == Access::Read)
        return m_reader.open(m_openedName);
    return m_writer.open(
        m_openedName, access == Access::Append ? LineFileWriter::Mode::Append : LineFileWriter::Mode::Replace,
        cut);
}

bool LineFileManager::close()
{
    m_reader.close();
    return m_writer.close();
}

bool LineFileManager::next(QString* line)
{
    return m_reader.readLine(line);
}

bool LineFileManager::add(const QString& line)
{
    return m_writer.addLine(line);
}

QString LineFileManager::errorString() const
{
    return m_reader.isOpen() ? m_reader.errorString() : m_writer.errorString();
}

} // namespace zendrel
