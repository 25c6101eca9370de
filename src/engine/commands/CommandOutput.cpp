/*
 * Holds the output helpers that the commands share: plain UTF-8 writing, the usage error built on
 * it, and the escaping of stored text before it is printed.
 */
#include "engine/commands/CommandOutput.h"

#include "engine/commands/ExitStatus.h"

namespace zendrel::CommandLine {

void write(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

int usage(const QString& text, const QString& problem)
{
    if (!problem.isEmpty())
        write(stderr, QStringLiteral("zendrel: ") + problem + QLatin1Char('\n'));
    write(stderr, text);
    return UsageError;
}

void appendEscaped(QByteArray& out, QByteArrayView utf8)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    const auto hex = [&out](unsigned code) {
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[code >> 4];
        out += digits[code & 15];
    };
    // Start of the stretch not yet copied. Ordinary bytes only move p on; an escaped one first
    // flushes the stretch, then restarts it behind itself.
    const unsigned char* plain = p;
    for (; p < end; ++p) {
        const unsigned char c = *p;
        // A C1 control is two bytes in UTF-8, so C2 9B becomes \x9B. The same second byte after
        // another lead byte belongs to an ordinary character and stays.
        const bool c1 = c == 0xC2 && p + 1 < end && p[1] >= 0x80 && p[1] <= 0x9F;
        if (c >= 0x20 && c != '\\' && c != 0x7F && !c1)
            continue;
        out.append(reinterpret_cast<const char*>(plain), p - plain);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c1)
            hex(*++p);
        else
            hex(c);
        plain = p + 1;
    }
    out.append(reinterpret_cast<const char*>(plain), end - plain);
}

} // namespace zendrel::CommandLine
