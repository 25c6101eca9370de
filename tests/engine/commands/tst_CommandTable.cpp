#include "engine/commands/CommandTable.h"

#include <QFile>
#include <QtTest>

using namespace zendrel::CommandLine;

namespace {

// The indented `zendrel ...` lines of README.md's section "The command line".
QStringList readmeCommandLines()
{
    QFile readme(QStringLiteral(ZENDREL_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inSection = line == QLatin1String("## The command line");
        else if (inSection && line.startsWith(QLatin1String("    zendrel ")))
            lines << line.mid(4);
    }
    return lines;
}

} // namespace

class tst_CommandTable : public QObject
{
    Q_OBJECT

private slots:
    void readmeListsTheCommandsOfTheTable();
    void helpBeginsWithItsCommandsUsage();
};

// The README shows every form of every command as the table has it, and no command the table lacks.
void tst_CommandTable::readmeListsTheCommandsOfTheTable()
{
    const QStringList readme = readmeCommandLines();
    QVERIFY2(!readme.isEmpty(), "README.md shows no command under \"## The command line\"");
    QStringList table{QStringLiteral("zendrel --version")};
    for (const Command& command : commandTable())
        table << command.synopsis();
    for (const QString& line : table)
        QVERIFY2(readme.contains(line), qPrintable(QStringLiteral("README.md lacks: ") + line));
    for (const QString& line : readme)
        QVERIFY2(table.contains(line),
                 qPrintable(QStringLiteral("README.md shows what the command table lacks: ") + line));
}

// A command's help starts with its usage, with --data exactly where the command uses a data folder.
void tst_CommandTable::helpBeginsWithItsCommandsUsage()
{
    for (const Command& command : commandTable()) {
        const QString synopsis = command.synopsis().value(0);
        const QString start =
            QStringLiteral("Usage: ") + synopsis.left(synopsis.indexOf(QLatin1String(command.name)) +
                                                      qsizetype(qstrlen(command.name)) + 1);
        QVERIFY2(QString::fromUtf8(command.help).startsWith(start),
                 qPrintable(QString::fromLatin1(command.name) + QStringLiteral(": ") + command.help));
    }
}

QTEST_GUILESS_MAIN(tst_CommandTable)
#include "tst_CommandTable.moc"
