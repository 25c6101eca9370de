/*
 * Builds the manual page as one string of roff source, from fixed sections and a section for each
 * entry of the command table. Fixed text is written with its roff escapes already in place, while
 * text from the table passes through escaped() first. helpBody() removes the usage lines from a
 * command's help, since its forms are printed from the synopsis instead.
 */
#include "engine/commands/ManPage.h"

#include "engine/commands/CommandTable.h"

namespace zendrel::CommandLine {

namespace {

// Text as roff prints it: a backslash and every hyphen escaped (a hyphen is an option's minus sign
// here), and a line that would start with a control character kept as text.
QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            out += QStringLiteral("\\-");
        else
            out += c;
    }
    // Looked at after the loop, since only the start of the whole text matters. roff takes a line
    // beginning with a dot or an apostrophe as a request and would not print it; the zero-width \&
    // in front prevents that. So .5 becomes \&.5, and --data becomes \-\-data.
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

// The help without its usage lines, which the page shows as the command's forms.
QStringList helpBody(const char* help)
{
    // Empty lines are dropped here, so blank lines in the help do not reach the page.
    QStringList lines = QString::fromUtf8(help).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Removes lines from the top only, as long as they begin with Usage: or with a space, which
    // marks a usage line carried on. The first other line ends this, so indented lines further
    // down stay. Help made of nothing but usage gives an empty list.
    while (!lines.isEmpty() &&
           (lines.first().startsWith(QLatin1String("Usage:")) || lines.first().startsWith(QLatin1Char(' '))))
        lines.removeFirst();
    return lines;
}

} // namespace

QString manPage(const QString& version)
{
    QString page;
    const auto line = [&page](const QString& text) { page += text + QLatin1Char('\n'); };
    line(QStringLiteral(".TH ZENDREL 1 \"\" \"Zendrel %1\" \"User Commands\"").arg(version));
    line(QStringLiteral(".SH NAME"));
    line(QStringLiteral("zendrel \\- keep a catalogue of web locations"));
    line(QStringLiteral(".SH SYNOPSIS"));
    line(QStringLiteral(".B zendrel"));
    // \fB, \fI and \fR switch to bold, italic and back to roman. A switch left open would carry
    // over into the text that follows.
    line(QStringLiteral("[\\fB\\-\\-data\\fR \\fIDIR\\fR] [\\fICOMMAND\\fR [\\fIARGUMENTS\\fR]]"));
    line(QStringLiteral(".br"));
    line(QStringLiteral(".B zendrel \\-\\-version"));
    line(QStringLiteral(".SH DESCRIPTION"));
    // The adjacent literals join into a single roff line, so each part needs its own blank at the
    // seam.
    line(QStringLiteral("Zendrel keeps a catalogue of web locations, each with a description, a category, a "
                        "rating from 0 to 10, a keyword and a note about the site."));
    line(QStringLiteral("Without a command \\fBzendrel\\fR starts the desktop program; with one it works on "
                        "the same data without a window."));
    line(QStringLiteral("Refusals are printed on standard error as \\fICaption\\fR: \\fItext\\fR."));
    line(QStringLiteral(".SH OPTIONS"));
    // .TP takes the next line as the tag and the text after it as the indented description, so the
    // two lines that follow must stay in this order.
    line(QStringLiteral(".TP"));
    line(QStringLiteral("\\fB\\-\\-data\\fR \\fIDIR\\fR"));
    line(QStringLiteral("The data folder, which must exist (\\fB.\\fR is the current folder). Without it, "
                        "the folder named by \\fBZENDREL_DATA\\fR, else the user's data folder "
                        "(\\fI~/.local/share/Zendrel\\fR, made at the first write, or \\fI~/Zendrel\\fR "
                        "where that already holds the data files), wherever the program is started."));
    line(QStringLiteral(".TP"));
    line(QStringLiteral("\\fB\\-\\-help\\fR"));
    line(QStringLiteral("The usage; after a command, that command's help."));
    line(QStringLiteral(".TP"));
    line(QStringLiteral("\\fB\\-\\-version\\fR"));
    line(QStringLiteral("The program's version."));
    line(QStringLiteral(".SH COMMANDS"));
    // Follows the order of the table, so a command added there appears here without a change to
    // this function.
    for (const Command& command : commandTable()) {
        line(QStringLiteral(".SS ") + QLatin1String(command.name));
        // A form a line, wrapped where it is longer than the page is wide.
        for (const QString& form : command.synopsis()) {
            // Escaped before the font switches are put around it; escaping the finished line would
            // turn their backslashes into printed text.
            line(QStringLiteral("\\fB") + escaped(form) + QStringLiteral("\\fR"));
            // Without the break, roff would fill the forms together into one paragraph.
            line(QStringLiteral(".br"));
        }
        // Starts a new paragraph, which separates the help text from the last form.
        line(QStringLiteral(".PP"));
        // Each help line is escaped by itself, as any of them could begin with a dot. roff joins
        // them again when it fills the paragraph, so the line ends in the help do not show on the
        // page.
        for (const QString& text : helpBody(command.help))
            line(escaped(text));
    }
    line(QStringLiteral(".SH ENVIRONMENT"));
    line(QStringLiteral(".TP"));
    line(QStringLiteral(".B ZENDREL_DATA"));
    line(QStringLiteral("The data folder when \\fB\\-\\-data\\fR is not given."));
    line(QStringLiteral(".TP"));
    line(QStringLiteral(".B ZENDREL_CONFIG_DIR"));
    line(QStringLiteral("The folder of the settings files, in place of \\fI~/.config/Zendrel\\fR."));
    line(QStringLiteral(".SH FILES"));
    line(QStringLiteral(".TP"));
    // .I sets the rest of its line in italics, which makes the whole list of names the tag of this
    // entry.
    line(QStringLiteral(".I URL_L.TPS, URL_C.TPS, URL_H.TPS, URL_Y.TPS"));
    line(QStringLiteral("The locations, categories, HTML fragments and history, SQLite databases in the data "
                        "folder."));
    line(QStringLiteral(".TP"));
    line(QStringLiteral(".I ~/.config/Zendrel/ZENDRL.INI, ~/.config/Zendrel/zndl.INI"));
    line(QStringLiteral("The program's settings, and the windows' places and lists."));
    line(QStringLiteral(".SH EXIT STATUS"));
    // These numbers must agree with the statuses the commands return.
    line(QStringLiteral("0 on success, 1 when something was refused (the reason is on standard error), 2 on "
                        "a usage error."));
    return page;
}

} // namespace zendrel::CommandLine
