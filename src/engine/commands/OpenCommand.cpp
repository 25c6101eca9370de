/*
 * Finds one stored location and hands its text to the desktop launcher, together with the services
 * the launcher needs. The launcher asks and reports through a message object, which answers from
 * the --yes option and remembers what was shown. The exit status is then read from that object, so
 * it has to outlive the launch. Arguments are checked before any file is opened, and the location
 * files are closed again before the launch begins.
 */
#include "engine/commands/CommandOptions.h"
#include "engine/commands/CommandOutput.h"
#include "engine/commands/Commands.h"
#include "engine/commands/ExitStatus.h"
#include "engine/commands/OneLocation.h"
#include "engine/commands/OpenFiles.h"
#include "engine/locations/DesktopLaunch.h"
#include "store/Store.h"

namespace zendrel::CommandLine {

const char* const kOpenHelp =
    "Usage: zendrel [--data DIR] open LOCATION [--yes]\n"
    "Opens the location stored as LOCATION (letter case ignored) with the program the desktop\n"
    "associates with it, as the locations window's Launch button does. A location that would start a\n"
    "program (a command line) shows the program and its arguments and runs it only with --yes.\n";

namespace {

// The launch's messages on standard error, remembering how it went: a question answered No, or a
// failure.
class LaunchMessages : public MessageService
{
public:
    explicit LaunchMessages(MessageAnswer answer) : m_messages(answer) {}

    MessageAnswer show(MessageLevel level, const QString& caption, const QString& text) override
    {
        // A later question overwrites m_declined, so it tells how the last question was answered.
        // m_failed is never reset: one message that is not a question marks the whole launch as
        // failed.
        const MessageAnswer answer = m_messages.show(level, caption, text);
        if (isQuestion(level))
            m_declined = answer != MessageAnswer::Yes;
        else
            m_failed = true;
        return answer;
    }
    AnswerMedium answerMedium() const override { return AnswerMedium::None; }

    bool declined() const { return m_declined; }
    bool failed() const { return m_failed; }

private:
    StandardErrorMessages m_messages;
    bool m_declined = false;
    bool m_failed = false;
};

// The command line has no cursor to change.
class NoCursor : public WaitCursor
{
public:
    void show() override {}
    void restore() override {}
};

} // namespace

int openCommand(const CommandServices& services, const QStringList& args)
{
    Store& store = services.store;
    const CommandOptions p(args, {}, {QStringLiteral("--yes")});
    if (!p.error().isEmpty())
        return usage(kOpenHelp, p.error());
    if (p.positionals().size() != 1 || p.positionals()[0].trimmed().isEmpty())
        return usage(kOpenHelp, QStringLiteral("open takes one LOCATION"));
    // Has to come before the launch, which dereferences the shell pointer. Testing it here also
    // spares opening the files for nothing.
    if (!services.shell) {
        write(stderr, QStringLiteral("zendrel: nothing can be opened here\n"));
        return Refused;
    }

    std::optional<LocationRecord> url;
    {
        // The block limits how long the files stay open: they are closed at its end, and the
        // launch works from the record kept in url.
        OpenFiles files(store.locations());
        url = OneLocation::find(store, p.positionals()[0]);
    }
    if (!url)
        return Refused;
    LaunchMessages messages(p.isSet(QStringLiteral("--yes")) ? MessageAnswer::Yes : MessageAnswer::No);
    NoCursor cursor;
    CurrentDirectory currentDirectory;
    launchWithDesktop(LaunchServices{*services.shell, cursor, currentDirectory, messages}, url->location,
                      QString());
    // Tested before failed(), so a launch that was declined and also showed another message still
    // gets the hint about --yes.
    if (messages.declined()) {
        write(stderr, QStringLiteral("zendrel: add --yes to run it\n"));
        return Refused;
    }
    return messages.failed() ? Refused : Success;
}

} // namespace zendrel::CommandLine
