#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zendrel {

// INI access by file, section and key, as the settings functions of other systems offer it (the file
// is read and written by IniDocument, which keeps every line it does not change as it stands): every
// read looks at the file as it is now, sections and keys are found without regard to letter case,
// and every write replaces the file atomically (a crash leaves the old file or the new one).
// A missing or unreadable file reads as empty.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    // Told when a write fails and the file keeps its earlier contents: once per file until a write to
    // it succeeds again. By default a line on standard error; the desktop program shows a message.
    using WriteFailureHandler = std::function<void(const QString& path, const QString& error)>;
    static void setWriteFailureHandler(WriteFailureHandler handler);

    const QString& path() const { return m_path; }
    QString value(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;
    // false when the file could not be written; the file is then as it was.
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool remove(const QString& section, const QString& key);

private:
    QString m_path;
};

} // namespace zendrel
