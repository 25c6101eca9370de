#pragma once

#include <QString>

#include <optional>

namespace zendrel {

// What a link check found at a location's address. The numbers are stored in the link check table.
enum class LinkOutcome
{
    Ok = 1,      // answered with success, without redirects
    Moved,       // answered with success after redirects
    Gone,        // 404 or 410
    Failed,      // any other answer, too many redirects among them
    Unreachable, // no answer: the name not found, the connection refused, the time out
    Certificate, // the TLS certificate did not pass the system's check
};

inline constexpr LinkOutcome kLinkOutcomes[] = {LinkOutcome::Ok,          LinkOutcome::Moved,
                                                LinkOutcome::Gone,        LinkOutcome::Failed,
                                                LinkOutcome::Unreachable, LinkOutcome::Certificate};

namespace LinkOutcomes {

// The word that names the outcome in a search ("status:gone") and in the command line's output.
QString word(LinkOutcome outcome);
std::optional<LinkOutcome> fromWord(const QString& word);
// The outcome as the windows show it: "Gone".
QString title(LinkOutcome outcome);
std::optional<LinkOutcome> fromNumber(qint64 number);

} // namespace LinkOutcomes

} // namespace zendrel
