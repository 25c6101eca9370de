#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace zendrel {

// INI access by file, section and key, as the settings functions of other systems offer it (the file
// is read and written by IniDocument, which keeps every line it does not change as it stands): every
// read looks at the file as it is now, sections and keys are found without regard to letter case,
// and every write replaces the file atomically (a crash leaves the old file or the new one).
// A missing or unreadable file reads as empty.
//
// Several programs may share the file. A write reads the file just before it writes, under a lock
// that the other writers take too, and changes only the keys it is given; and a key is written only
// when its value is not the one this object last read or wrote there, so that a program writes back
// only what it changed and leaves what another program wrote meanwhile.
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
    // Several keys of one section in one write, in this order.
    bool setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    bool remove(const QString& section, const QString& key);

private:
    static QString knownKey(const QString& section, const QString& key);
    void know(const QString& section, const QString& key, const std::optional<QString>& value) const;

    QString m_path;
    // What this object last read from or wrote to each key (folded); nullopt: it found no such key.
    mutable QHash<QString, std::optional<QString>> m_known;
};

} // namespace zendrel
