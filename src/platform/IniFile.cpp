#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <cstdio>
#include <set>

// CSimpleIniA is the form that finds sections and keys without regard to letter case (the "Case"
// variant compares them exactly).
#include <SimpleIni.h>

#include <string>

namespace zendrel {

namespace {

void load(const QString& path, CSimpleIniA& ini)
{
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetSpaces(false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    ini.LoadData(data.constData(), std::size_t(data.size()));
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

bool store(const QString& path, CSimpleIniA& ini)
{
    std::string text;
    QString error;
    bool written = ini.Save(text) >= 0;
    if (!written)
        error = QStringLiteral("the settings could not be put into text");
    else
        written = writeFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())), &error);
    if (written) {
        failingFiles().erase(path);
        return true;
    }
    if (failingFiles().insert(path).second && failureHandler())
        failureHandler()(path, error);
    return false;
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

void IniFile::setWriteFailureHandler(WriteFailureHandler handler)
{
    failureHandler() = handler ? std::move(handler) : WriteFailureHandler(&writeFailureOnStandardError);
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    CSimpleIniA ini;
    load(m_path, ini);
    const char* v = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return v ? QString::fromUtf8(v) : defaultValue;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    CSimpleIniA ini;
    load(m_path, ini);
    return ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr) != nullptr;
}

QStringList IniFile::keys(const QString& section) const
{
    CSimpleIniA ini;
    load(m_path, ini);
    CSimpleIniA::TNamesDepend names;
    ini.GetAllKeys(section.toUtf8().constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& entry : names)
        out << QString::fromUtf8(entry.pItem);
    return out;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    CSimpleIniA ini;
    load(m_path, ini);
    // Values are single lines in INI files; a line break would start a new key.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), flat.toUtf8().constData()) < 0)
        return false;
    return store(m_path, ini);
}

bool IniFile::remove(const QString& section, const QString& key)
{
    CSimpleIniA ini;
    load(m_path, ini);
    ini.Delete(section.toUtf8().constData(), key.toUtf8().constData());
    return store(m_path, ini);
}

} // namespace zendrel
