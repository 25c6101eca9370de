/*
 * Turns link outcomes into lower-case words for text, titles for display and back again from words
 * or stored numbers; both reverse look-ups walk kLinkOutcomes, so an outcome left out of that
 * array could be written but not read back.
 */
#include "engine/links/LinkOutcome.h"

namespace zendrel::LinkOutcomes {

QString word(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Ok:
        return QStringLiteral("ok");
    case LinkOutcome::Moved:
        return QStringLiteral("moved");
    case LinkOutcome::Gone:
        return QStringLiteral("gone");
    case LinkOutcome::Failed:
        return QStringLiteral("failed");
    case LinkOutcome::Unreachable:
        return QStringLiteral("unreachable");
    case LinkOutcome::Certificate:
        return QStringLiteral("certificate");
    }
    // Reached only by a value that is none of the enumerators. With no default case, a compiler
    // can warn when an enumerator is added without a word.
    return QString();
}

std::optional<LinkOutcome> fromWord(const QString& text)
{
    for (LinkOutcome o : kLinkOutcomes)
        if (text.compare(word(o), Qt::CaseInsensitive) == 0)
            return o;
    return std::nullopt;
}

QString title(LinkOutcome outcome)
{
    switch (outcome) {
    case LinkOutcome::Ok:
        return QStringLiteral("OK");
    case LinkOutcome::Moved:
        return QStringLiteral("Moved");
    case LinkOutcome::Gone:
        return QStringLiteral("Gone");
    case LinkOutcome::Failed:
        return QStringLiteral("Failed");
    case LinkOutcome::Unreachable:
        return QStringLiteral("Unreachable");
    case LinkOutcome::Certificate:
        return QStringLiteral("Certificate fault");
    }
    return QString();
}

std::optional<LinkOutcome> fromNumber(qint64 number)
{
    // Searched rather than cast, so that a number outside 1 to 6, such as 0, gives nothing instead
    // of an invalid outcome.
    for (LinkOutcome o : kLinkOutcomes)
        if (qint64(o) == number)
            return o;
    return std::nullopt;
}

} // namespace zendrel::LinkOutcomes
