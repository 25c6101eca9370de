#include "engine/app/Startup.h"
#include "engine/commands/ManPage.h"
#include "engine/commands/ShellCompletion.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

// Writes the manual page and the shell completions, made from the command table, into the folder
// given; the build runs it, so that neither can say other than `zendrel --help` does.
int main(int argc, char** argv)
{
    using namespace zendrel;
    if (argc != 2) {
        std::fprintf(stderr, "Usage: zendrel-docs FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "zendrel-docs: %s cannot be made\n", argv[1]);
        return 1;
    }
    const std::pair<const char*, QString> documents[] = {
        {"zendrel.1", CommandLine::manPage(QString::fromLatin1(Startup::kProgramVersion))},
        {"zendrel.bash", CommandLine::bashCompletion()},
        {"_zendrel", CommandLine::zshCompletion()},
        {"zendrel.fish", CommandLine::fishCompletion()},
    };
    for (const auto& [name, text] : documents) {
        QFile file(folder.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
            std::fprintf(stderr, "zendrel-docs: %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
