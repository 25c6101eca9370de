#include "platform/IniFile.h"

#include "platform/IniDocument.h"
#include "platform/LineFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// The one place that writes the file: atomically, every step checked.
bool store(const QString& path, const IniDocument& doc)
{
    const QByteArray text = doc.toBytes();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<QByteArray> v = loaded(m_path).value(section, key);
    return v ? decodeDocumentText(*v) : defaultValue;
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
    IniDocument doc;
    if (load(m_path, doc) == Loaded::Unreadable)
        return false;
    // Values are single lines in INI files; a line break would start a new key.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.remove(QChar(0));
    if (!doc.setValue(section, key, flat.toUtf8()))
        return false;
    return store(m_path, doc);
}

bool IniFile::remove(const QString& section, const QString& key)
{
    IniDocument doc;
    if (load(m_path, doc) == Loaded::Unreadable)
        return false;
    if (!doc.remove(section, key))
        return true;
    return store(m_path, doc);
}

} // namespace zendrel
