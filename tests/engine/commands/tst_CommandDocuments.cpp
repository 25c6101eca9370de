/*
 * Holds the program's generated documents against the tools that read them. The man page is
 * compared with the command table and run through groff; the completion scripts are loaded into
 * real bash, zsh and fish shells, which answer the same cases from one table. initTestCase() first
 * fills a catalogue with the program itself, and the completion tests then only read it. The last
 * test compares the packaging files with values in the program's sources. The path of the program
 * comes from the environment variable ZENDREL_BINARY, that of the sources from a macro set at
 * build time.
 */
#include "engine/app/Startup.h"
#include "engine/app/ZendrelProcess.h"
#include "engine/commands/CommandTable.h"
#include "engine/commands/ManPage.h"
#include "engine/commands/ShellCompletion.h"
#include "support/TestFolder.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace zendrel;
using namespace zendrel::CommandLine;
using namespace zendrel::test;

namespace {

// Runs `program` with `arguments`, its output split in lines.
QStringList linesOf(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tested program's folder comes first in PATH, so a script that calls zendrel by name gets
    // this one and not an installed one.
    environment.insert(QStringLiteral("PATH"), QFileInfo(qEnvironmentVariable("ZENDREL_BINARY")).path() +
                                                   QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    // Fixes the language of messages while keeping UTF-8, which is how the output is decoded
    // below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(folder);
    p.start(program, arguments);
    p.waitForFinished(60000);
    // Skipping empty lines matters for completions that offer nothing: printf with an empty list
    // still prints one line break.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString written(const TestFolder& folder, const QString& name, const QString& text)
{
    QFile file(folder.file(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The file is closed, and so fully written, when it goes out of scope on return, before a
    // caller hands its name to another program.
    file.write(text.toUtf8());
    return file.fileName();
}

// What a completion offers, for the same lines in every shell; %1 is the data folder.
void completionCases()
{
    QTest::addColumn<QStringList>("line"); // the words typed, the last one being completed
    // Listed in sorted order, as the tests sort what a shell returns before they compare.
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("commands") << QStringList{"zendrel", "ca"} << QStringList{"category"};
    QTest::newRow("after --data") << QStringList{"zendrel", "--data", "%1", "sh"} << QStringList{"show"};
    QTest::newRow("subcommands") << QStringList{"zendrel", "category", "f"}
                                 << QStringList{"fragment", "fragments"};
    QTest::newRow("--order of list") << QStringList{"zendrel", "list", "--order", "k"}
                                     << QStringList{"keyword"};
    // An empty last word means that a new word is begun, so each possible value is offered.
    QTest::newRow("--format") << QStringList{"zendrel", "search", "w", "--format", ""}
                              << QStringList{"csv", "json", "tsv"};
    QTest::newRow("--type of export")
        << QStringList{"zendrel", "export", "x.html", "--type", "b"} << QStringList{"bookmarks"};
    // Options of this form alone; a later row completes them for a command given without a form.
    QTest::newRow("options of a form")
        << QStringList{"zendrel", "category", "delete", "--"} << QStringList{"--help", "--yes"};
    QTest::newRow("categories of the catalogue")
        << QStringList{"zendrel", "--data", "%1", "list", "--category", ""} << QStringList{"News", "Sport"};
    QTest::newRow("category argument")
        << QStringList{"zendrel", "--data", "%1", "category", "rename", "S"} << QStringList{"Sport"};
    // A location already on the line is offered again.
    QTest::newRow("stored locations") << QStringList{"zendrel", "--data", "%1", "delete", "http://a", ""}
                                      << QStringList{"http://a", "http://b"};
    QTest::newRow("nothing for a new location")
        << QStringList{"zendrel", "--data", "%1", "add", ""} << QStringList{};
    QTest::newRow("options of every form of a command")
        << QStringList{"zendrel", "check-links", "--"}
        << QStringList{"--all", "--category", "--help", "--older-than", "--update-moved"};
    QTest::newRow("no placeholder as a word") << QStringList{"zendrel", "list", "s"} << QStringList{};
    QTest::newRow("report names") << QStringList{"zendrel", "report", "cat"}
                                  << QStringList{"categories", "category"};
}

} // namespace

class tst_CommandDocuments : public QObject
{
    Q_OBJECT

private:
    // A catalogue with two categories and two locations to complete from.
    void makeCatalogue()
    {
        // The categories come before the locations that name them, which are added without
        // --add-category.
        for (const QStringList& args :
             {QStringList{"category", "add", "News"}, QStringList{"category", "add", "Sport"},
              QStringList{"add", "http://a", "--category", "News"},
              QStringList{"add", "http://b", "--category", "Sport"}})
            QCOMPARE(runZendrel(QStringList{"--data", m_folder.path()} + args).exitCode, 0);
    }
    QStringList typed(QStringList line) const
    {
        // The folder's path is not known until the test runs, so the rows carry a placeholder. The
        // list is passed by value, and the row's own data stay as they are.
        line.replaceInStrings(QStringLiteral("%1"), m_folder.path());
        return line;
    }
    TestFolder m_folder;
    // Scripts and the man page are written here, apart from the catalogue's data files.
    TestFolder m_scripts;

private slots:
    void initTestCase() { makeCatalogue(); }
    void manPageSaysWhatHelpSays();
    void manPageHasNoRoffWarnings();
    // Qt Test finds a test's rows by the name with "_data" added, so each shell has its own
    // function leading to the shared table.
    void bash_data() { completionCases(); }
    void bash();
    void zsh_data() { completionCases(); }
    void zsh();
    void fish_data() { completionCases(); }
    void fish();
    void packageFilesAgreeWithTheProgram();
};

// Every form of every command, and every line of its help after the usage, in the page.
void tst_CommandDocuments::manPageSaysWhatHelpSays()
{
    // A made-up version shows that the page prints the one it is given.
    QString page = manPage(QStringLiteral("9.9"));
    QVERIFY(page.startsWith(QStringLiteral(".TH ZENDREL 1 \"\" \"Zendrel 9.9\"")));
    // The text as it reads, without roff's escapes and fonts.
    page.replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    // For example, "\fB\-\-all\fR" has become "--all" after these steps, which is how the help
    // text writes it.
    page.remove(QStringLiteral("\\fB")).remove(QStringLiteral("\\fR")).remove(QStringLiteral("\\&"));
    for (const Command& command : commandTable()) {
        QVERIFY2(page.contains(QStringLiteral(".SS ") + QLatin1String(command.name)), command.name);
        // The line break request after each form keeps the next one from being joined to it in the
        // same paragraph.
        for (const QString& form : command.synopsis())
            QVERIFY2(page.contains(form + QStringLiteral("\n.br\n")), qPrintable(form));
        // Usage lines and indented lines are left out; the remaining lines of the help must stand
        // in the page word for word.
        for (const QString& line :
             QString::fromUtf8(command.help).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("Usage:")) && !line.startsWith(QLatin1Char(' ')))
                QVERIFY2(page.contains(line), qPrintable(line));
    }
}

void tst_CommandDocuments::manPageHasNoRoffWarnings()
{
    const QString page = written(m_scripts, QStringLiteral("zendrel.1"), manPage(QStringLiteral("1.0")));
    QProcess groff;
    // "-ww" turns on every warning and "-z" suppresses the formatted page, so what groff has to
    // say arrives on standard error.
    groff.start(QStringLiteral("groff"), {"-man", "-Tutf8", "-ww", "-z", page});
    // The wait also fails when groff could not be started.
    QVERIFY2(groff.waitForFinished(), "groff (groff-base) is needed");
    QCOMPARE(groff.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(groff.readAllStandardError()), QString());
}

void tst_CommandDocuments::bash()
{
    QFETCH(QStringList, line);
    QFETCH(QStringList, offered);
    const QString script = written(m_scripts, QStringLiteral("zendrel.bash"), bashCompletion());
    QStringList quoted;
    // Quoting keeps an empty last word as an element of the array; unquoted it would vanish and
    // the word before it would be completed.
    for (const QString& word : typed(line))
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    // Sets by hand what bash provides on a key press. COMP_CWORD counts from 0, so for the two
    // words "zendrel ca" it is 1. The script path and the words go in through one call of arg(),
    // so a percent sign in either is not taken for a placeholder.
    const QString run = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                       "_zendrel; printf '%s\\n' \"${COMPREPLY[@]}\"")
                            .arg(script, quoted.join(QLatin1Char(' ')));
    QStringList got = linesOf(QStringLiteral("bash"), {"-c", run}, m_scripts.path());
    got.sort();
    QCOMPARE(got, offered);
}

void tst_CommandDocuments::zsh()
{
    QFETCH(QStringList, line);
    QFETCH(QStringList, offered);
    const QString script = written(m_scripts, QStringLiteral("_zendrel"), zshCompletion());
    QVERIFY2(linesOf(QStringLiteral("zsh"), {"-n", script}, m_scripts.path()).isEmpty(), "zsh is needed");
    // Outside a completion widget: what the script hands to compadd, printed.
    QStringList quoted;
    for (const QString& word : typed(line))
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    const QString run = QStringLiteral("compadd() { if [[ $1 == -a ]]; then print -l -- ${(P)2}; fi }; "
                                       "_files() { }; words=(%2); CURRENT=$#words; source '%1'")
                            .arg(script, quoted.join(QLatin1Char(' ')));
    QStringList got = linesOf(QStringLiteral("zsh"), {"-f", "-c", run}, m_scripts.path());
    // compadd filters by what is typed; the stand-in does not.
    const QString prefix = typed(line).last();
    // The typed text is escaped, since characters such as "." have a meaning in a pattern. An
    // empty prefix lets every candidate through.
    got = got.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    got.sort();
    QCOMPARE(got, offered);
}

void tst_CommandDocuments::fish()
{
    QFETCH(QStringList, line);
    QFETCH(QStringList, offered);
    const QString script = written(m_scripts, QStringLiteral("zendrel.fish"), fishCompletion());
    QStringList words = typed(line);
    // Fish takes the whole line as one string. An empty last word leaves a blank at the end of it,
    // which tells fish that a new word has begun.
    const QString run =
        QStringLiteral("source '%1'; complete -C '%2'").arg(script, words.join(QLatin1Char(' ')));
    QStringList got;
    // Fish prints a candidate, a tab and its description; the part before the tab is kept.
    // "--no-config" leaves out the user's own settings.
    for (const QString& candidate :
         linesOf(QStringLiteral("fish"), {"--no-config", "-c", run}, m_scripts.path()))
        got << candidate.section(QLatin1Char('\t'), 0, 0);
    got.sort();
    QCOMPARE(got, offered);
}

namespace {

QString sourceFile(const char* path)
{
    QFile file(QStringLiteral(ZENDREL_SOURCE_DIR "/") + QLatin1String(path));
    // A file that cannot be read gives an empty string, so the comparisons that use it fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The package's version is the program's; the desktop entry names the window's class (the program's
// name, as the window system is told it) and one main category.
void tst_CommandDocuments::packageFilesAgreeWithTheProgram()
{
    const QString version = QLatin1String(Startup::kProgramVersion);
    // The topmost entry must carry the program's version. The hyphen ends the version: with 1.2,
    // an entry for 1.2.1 would not pass.
    QVERIFY(sourceFile("packaging/changelog").startsWith(QStringLiteral("zendrel (%1-").arg(version)));
    // The release may stand anywhere in this file; the closing quote makes the version match as a
    // whole.
    QVERIFY(sourceFile("resources/desktop/org.zendrel.Zendrel.metainfo.xml")
                .contains(QStringLiteral("<release version=\"%1\"").arg(version)));
    const QString entry = sourceFile("resources/desktop/zendrel.desktop.in");
    QVERIFY(entry.contains(QStringLiteral("\nStartupWMClass=Zendrel\n")));
    // The line breaks on both sides compare the whole line, so a second category would make this
    // fail.
    QVERIFY(entry.contains(QStringLiteral("\nCategories=Network;\n")));
    // This searches the source text itself, so the call must keep this exact spelling and stay in
    // this file, or the test has to change with it.
    QVERIFY(sourceFile("src/gui/frame/DesktopApp.cpp")
                .contains(QStringLiteral("setApplicationName(QStringLiteral(\"Zendrel\"))")));
}

QTEST_GUILESS_MAIN(tst_CommandDocuments)
#include "tst_CommandDocuments.moc"
