#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace zendrel {

// One file found below a folder: its path relative to the folder (native separators) as it is shown,
// and the path the system opens it by. A name whose bytes are not UTF-8 (a file written under another
// character set) is shown decoded as the desktop decodes it: by the character set that
// G_FILENAME_ENCODING names (its first entry; "@locale" is the locale's), else with each byte that is
// not UTF-8 written as \xNN. The file opens by its own bytes all the same.
struct FolderFile
{
    QString relativePath;
    QString fileName;  // the last part of relativePath
    QByteArray system; // the path in the system's bytes (Unix), else empty: the name opens it
    QString path;      // the full path, as shown
};

// Every file below `folder`, sub-folders included (symbolic links to folders are not followed), in no
// particular order. Nothing when the folder cannot be read.
std::vector<FolderFile> filesBelow(const QString& folder);

// The file's bytes; nothing when it cannot be read or is larger than `largest`.
QByteArray readFolderFile(const FolderFile& file, qint64 largest);

// A file name's bytes as shown (see FolderFile); `encoding` is the value of G_FILENAME_ENCODING.
QString displayedFileName(const QByteArray& name, const QByteArray& encoding);

} // namespace zendrel
