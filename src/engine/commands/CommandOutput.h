#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdio>

namespace zendrel::CommandLine {

// Writes text to standard output or standard error as UTF-8.
void write(FILE* stream, const QString& text);

// A usage error: the problem, when there is one, then `text` (the general usage or a command's help) on
// standard error. Returns UsageError.
int usage(const QString& text, const QString& problem = QString());

// Appends UTF-8 text to `out` as the commands print it: a backslash, tab and newline as \\, \t and \n,
// the other control characters (escape, bell, CR, DEL, C1), which never go to the terminal as they are,
// as \xNN.
void appendEscaped(QByteArray& out, QByteArrayView utf8);

} // namespace zendrel::CommandLine
