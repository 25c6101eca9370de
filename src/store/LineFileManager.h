#pragma once

#include "platform/LineFile.h"
#include "store/ErrorReporter.h"
#include "store/Records.h"

namespace zendrel {

// A plain-text line file, opened by the name that its user gives it each time.
class LineFileManager
{
public:
    enum class Access
    {
        Read,
        Replace,
        Append
    };

    explicit LineFileManager(QString label);

    const QString& label() const { return m_label; }
    // false when the file could not be opened; errorString() says why.
    bool open(const QString& name, Access access, LineCut cut = LineCut::AtWidth);
    bool close();
    bool isOpen() const { return m_reader.isOpen() || m_writer.isOpen(); }
    // The name the file was opened under.
    const QString& name() const { return m_openedName; }
    qint64 size() const { return m_reader.size(); }
    // How many bytes have been read, against size().
    qint64 position() const { return m_reader.position(); }

    // Reads the next line into `line`; false at the end of the file.
    bool next(QString* line);
    // Whether the line just read goes on in the next record (a line longer than a record).
    bool continues() const { return m_reader.continues(); }
    // Adds `line` at the end; false when the write failed.
    bool add(const QString& line);
    QString errorString() const;

private:
    QString m_label;
    QString m_openedName;
    LineFileReader m_reader;
    LineFileWriter m_writer;
};

} // namespace zendrel
