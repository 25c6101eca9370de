#pragma once

#include "platform/Shell.h"

#include <QString>
#include <QUrl>

namespace zendrel {

// The shell on a system without the Windows calls. open() takes, in this order:
// - a location with a scheme ("http:", "mailto:", ...) or a bare "www." address: the desktop's
//   handler for it (a text with blanks in it is no location and is not opened);
// - a program: a name found on the search path, or a path to an executable file; it starts with the
//   parameters split into an argument list;
// - any other existing file or folder: the desktop's handler for it.
// Anything else is reported as not found. The desktop's handler is reached through its opener
// program (xdg-open; open on macOS), which gets the location as its one argument; a window system's
// own way of opening replaces openWithHandler().
class ProcessShell : public Shell
{
public:
    ProcessShell();
    // For tests: another opener program.
    explicit ProcessShell(const QString& opener);

    int open(const QString& file, const QString& parameters, const QString& directory) override;
    QString programFor(const QString& file, const QString& directory) const override;
    bool startProcess(const QString& program, const QStringList& arguments) override;

protected:
    // kOpened when the handler took `url`, else kNoAssociation.
    virtual int openWithHandler(const QUrl& url);

private:
    QString m_opener;
};

} // namespace zendrel
