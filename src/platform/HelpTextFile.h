#pragma once

#include <QString>
#include <QStringList>

namespace zendrel {

// A help text that an option window shows (export.txt, import.txt): a plain text file read, read-only,
// as lines of at most kLineWidth characters; a longer line goes on in the next row, so nothing is lost.
//
// The text is taken from the first folder that holds it: the window's working directory first, so a
// copy the user keeps there wins, then the folder the program's own data was installed to.
class HelpTextFile
{
public:
    static constexpr int kLineWidth = 255;

    // Where the program's data lives beside the program: <prefix>/share/zendrel for an installed
    // program; in the build tree the build puts a copy at the same place relative to the program.
    static QString programDataFolder();
    static QStringList searchFolders(const QString& workingDirectory);

    // false when no folder holds a readable file of that name; errorText() then says why, for the
    // first folder tried.
    bool load(const QString& name, const QStringList& folders);

    const QStringList& lines() const { return m_lines; }
    // The file the lines were read from.
    const QString& path() const { return m_path; }
    // The error's description followed by its number in parentheses.
    const QString& errorText() const { return m_errorText; }

private:
    QStringList m_lines;
    QString m_path;
    QString m_errorText;
};

} // namespace zendrel
