#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/IniDocument.h"
#include "platform/LineFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <set>

namespace zendrel {

namespace {

enum class Loaded
{
    Read,       // the file's text, or nothing when there is no file yet
    Unreadable, // the file is there but cannot be read: a write would lose it
};

Loaded load(const QString& path, IniDocument& doc)
{
    QFile file(path);
    if (!file.exists()) {
        doc = IniDocument();
        return Loaded::Read;
    }
    if (!file.open(QIODevice::ReadOnly))
        return Loaded::Unreadable;
    doc = IniDocument::fromBytes(file.readAll());
    return file.error() == QFileDevice::NoError ? Loaded::Read : Loaded::Unreadable;
}

IniDocument loaded(const QString& path)
{
    IniDocument doc;
    load(path, doc);
    return doc;
}

void writeFailureOnStandardError(const QString& path, const QString& error)
{
    const QByteArray line =
        QStringLiteral("zendrel: %1 could not be written (%2); it keeps its earlier settings.\n")
            .arg(path, error)
            .toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

IniFile::WriteFailureHandler& failureHandler()
{
    static IniFile::WriteFailureHandler handler = &writeFailureOnStandardError;
    return handler;
}

// The files whose last write failed: a failure is told once, until a write succeeds again, so that
// closing many windows on a full disk does not pile up as many messages.
std::set<QString>& failingFiles()
{
    static std::set<QString> files;
    return files;
}

// The one place that writes the file: atomically, every write, the flush and the sync checked; the
// old file stays when anything failed, and the failure is told.
bool store(const QString& path, const IniDocument& doc)
{
    QString error;
    bool written = QDir().mkpath(QFileInfo(path).absolutePath());
    if (!written)
        error = QStringLiteral("its folder cannot be made");
    else
        written = writeFileAtomically(path, doc.toBytes(), &error);
    if (written) {
        failingFiles().erase(path);
        return true;
    }
    if (failingFiles().insert(path).second && failureHandler())
        failureHandler()(path, error);
    return false;
}

// How long a write waits for another program's write to the same file, and when a lock left by a
// program that died is taken over.
constexpr int kLockWaitMs = 2000;
constexpr int kStaleLockMs = 10000;

// Held around a read-modify-write of the file, so that two programs writing at once both keep their
// keys. A lock that cannot be had in time is gone without: the write is still atomic.
class WriteLock
{
public:
    explicit WriteLock(const QString& path) : m_lock(path + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_lock.setStaleLockTime(kStaleLockMs);
        m_lock.tryLock(kLockWaitMs);
    }

private:
    QLockFile m_lock;
};

QString flatValue(const QString& value)
{
    // Values are single lines in INI files; a line break would start a new key.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.remove(QChar(0));
    return flat;
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

void IniFile::setWriteFailureHandler(WriteFailureHandler handler)
{
    failureHandler() = handler ? std::move(handler) : WriteFailureHandler(&writeFailureOnStandardError);
}

QString IniFile::knownKey(const QString& section, const QString& key)
{
    return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}

void IniFile::know(const QString& section, const QString& key, const std::optional<QString>& value) const
{
    m_known.insert(knownKey(section, key), value);
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<QByteArray> v = loaded(m_path).value(section, key);
    const std::optional<QString> text = v ? std::optional<QString>(decodeDocumentText(*v)) : std::nullopt;
    know(section, key, text);
    return text.value_or(defaultValue);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return loaded(m_path).value(section, key).has_value();
}

QStringList IniFile::keys(const QString& section) const
{
    return loaded(m_path).keys(section);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    return setValues(section, {{key, value}});
}

bool IniFile::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    // Only what this program changed: a value it read (or wrote) there and sets again is left to
    // whatever the file holds now.
    QList<std::pair<QString, QString>> changed;
    for (const auto& [key, value] : values) {
        const QString flat = flatValue(value);
        const auto known = m_known.constFind(knownKey(section, key));
        if (known == m_known.constEnd() || *known != flat)
            changed.append({key, flat});
    }
    if (changed.isEmpty())
        return true;

    const WriteLock lock(m_path);
    IniDocument doc;
    if (load(m_path, doc) == Loaded::Unreadable)
        return false;
    const QByteArray before = doc.toBytes();
    for (const auto& [key, flat] : changed)
        if (!doc.setValue(section, key, flat.toUtf8()))
            return false;
    if (doc.toBytes() != before && !store(m_path, doc))
        return false;
    for (const auto& [key, flat] : changed)
        know(section, key, flat);
    return true;
}

bool IniFile::remove(const QString& section, const QString& key)
{
    const WriteLock lock(m_path);
    IniDocument doc;
    if (load(m_path, doc) == Loaded::Unreadable)
        return false;
    if (doc.remove(section, key) && !store(m_path, doc))
        return false;
    know(section, key, std::nullopt);
    return true;
}

} // namespace zendrel
