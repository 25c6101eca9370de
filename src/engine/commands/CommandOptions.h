#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace zendrel::CommandLine {

// The arguments of one command: "--name value" pairs, flags, and the positional arguments in order. An
// option that is neither valued nor a flag, or a valued one at the end without its value, is an error,
// and the arguments after it are not read. A valued option given twice is an error too.
class CommandOptions
{
public:
    CommandOptions(const QStringList& arguments, const QStringList& valued, const QStringList& flags);

    // Empty when every argument was understood; else what is wrong, as the usage error says it.
    const QString& error() const { return m_error; }
    bool has(const QString& valued) const { return m_values.count(valued) != 0; }
    std::optional<QString> value(const QString& valued) const;
    QString value(const QString& valued, const QString& otherwise) const;
    // How many different valued options were given.
    qsizetype valueCount() const { return qsizetype(m_values.size()); }
    bool isSet(const QString& flag) const { return m_flags.contains(flag); }
    const QStringList& positionals() const { return m_positionals; }

private:
    std::map<QString, QString> m_values;
    QStringList m_flags;
    QStringList m_positionals;
    QString m_error;
};

} // namespace zendrel::CommandLine
