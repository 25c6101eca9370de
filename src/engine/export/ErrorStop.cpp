/*
 * Reports a failed write without asking anyone: the text goes out as UTF-8, and the answer is
 * fixed.
 */
#include "engine/export/ErrorStop.h"

#include <cstdio>

namespace zendrel {

StopChoice StandardErrorStop::stop(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("zendrel: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    return StopChoice::EndProgram;
}

} // namespace zendrel
