#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// How the program hands things to the desktop: opening a file, a location or a program the way the
// desktop's shell does, and starting a program as a process of its own. Nothing passes through a
// command shell: programs always get their arguments as a list.
class Shell
{
public:
    // Results of open() keep the shell's convention: greater than 32 is success, anything else says
    // why nothing was opened.
    static constexpr int kOpened = 42;
    static constexpr int kFileNotFound = 2;
    static constexpr int kNoAssociation = 31;
    static bool succeeded(int result) { return result > 32; }

    virtual ~Shell();

    // Opens `file` with the verb "open", shown normally. `parameters` are the arguments of a program
    // (split as a command line splits them, quotes included; ignored for documents and locations).
    // `directory`, when not blank, is the working folder of a program started and the folder against
    // which a relative file name is taken.
    virtual int open(const QString& file, const QString& parameters, const QString& directory) = 0;
    // The program that open() would start for `file`, by its full path; empty when open() would hand
    // `file` to the desktop's handler of locations and documents, or find nothing to open.
    virtual QString programFor(const QString& file, const QString& directory) const = 0;
    // Starts `program` with `arguments` in the current directory, shown normally; false when it could
    // not be started.
    virtual bool startProcess(const QString& program, const QStringList& arguments) = 0;
};

} // namespace zendrel
