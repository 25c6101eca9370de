#pragma once

#include "platform/Shell.h"

namespace zendrel {

// The shell on a desktop without the Windows calls. open() takes, in this order:
// - a location with a scheme ("http:", "mailto:", ...) or a bare "www." address: the desktop's
//   handler for it (a text with blanks in it is no location and is not opened);
// - a program: a name found on the search path, or a path to an executable file; it starts with the
//   parameters split into an argument list;
// - any other existing file or folder: the desktop's handler for it.
// Anything else is reported as not found.
class DesktopShell : public Shell
{
public:
    int open(const QString& file, const QString& parameters, const QString& directory) override;
    QString programFor(const QString& file, const QString& directory) const override;
    bool startProcess(const QString& program, const QStringList& arguments) override;
};

} // namespace zendrel
