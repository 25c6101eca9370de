/*
 * Lists the files below a folder and reads them back one at a time. On Unix the walk goes through
 * the system's own directory calls and carries two paths in step: the raw bytes that open a file
 * and the text that shows it, since a name that is not UTF-8 cannot be opened by its shown form.
 * Elsewhere names are text from the start, the byte path stays empty and the shown path opens the
 * file.
 */
#include "platform/FolderFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zendrel {

namespace {

// Each byte that is not part of a UTF-8 sequence as \xNN; the rest as it reads.
QString escapedName(const QByteArray& name)
{
    QString out;
    qsizetype i = 0;
    while (i < name.size()) {
        // The longest run from i that is UTF-8.
        qsizetype end = name.size();
        // Tries everything that is left, then one byte less each time. For the bytes a, b, E9, c
        // the first run that decodes is "ab"; at E9 no length does, so end falls back to i and
        // that byte is escaped, giving ab\xE9c.
        for (; end > i; --end) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString part = decoder.decode(name.mid(i, end - i));
            if (!decoder.hasError()) {
                out += part;
                break;
            }
        }
        if (end > i) {
            i = end;
            continue;
        }
        out += QStringLiteral("\\x") +
               QString::number(uchar(name.at(i)), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        ++i;
    }
    return out;
}

#ifdef Q_OS_UNIX
// Recurses once for each sub-folder. A folder that cannot be opened adds nothing, and the walk
// goes on with its siblings.
void walk(const QByteArray& folder, const QString& shownFolder, const QString& relative,
          const QByteArray& encoding, std::vector<FolderFile>& out)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info;
        // lstat() describes a link itself, so a link to a folder never passes S_ISDIR below and
        // the recursion cannot run in circles through links.
        if (::lstat(path.constData(), &info) != 0)
            continue;
        const QString shown = displayedFileName(name, encoding);
        const QString rel = relative.isEmpty() ? shown : relative + QDir::separator() + shown;
        if (S_ISDIR(info.st_mode)) {
            walk(path, shownFolder + QLatin1Char('/') + shown, rel, encoding, out);
        } else if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) {
            // A link to a folder is not followed; a link to a file is read as the file.
            if (S_ISLNK(info.st_mode)) {
                struct stat target;
                // stat() looks at the link's target; broken links and links to folders drop out
                // here.
                if (::stat(path.constData(), &target) != 0 || !S_ISREG(target.st_mode))
                    continue;
            }
            out.push_back(
                {rel, shown, path, QDir::toNativeSeparators(shownFolder + QLatin1Char('/') + shown)});
        }
    }
    ::closedir(dir);
}
#endif

} // namespace

QString displayedFileName(const QByteArray& name, const QByteArray& encoding)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(name);
    if (!utf8.hasError())
        return text;
    QByteArray charset = encoding.split(',').value(0).trimmed();
    if (charset == "@locale")
        charset = QStringDecoder(QStringDecoder::System).name();
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
        // UTF-8 has already failed above, so trying it again would gain nothing. An unknown
        // character set, or one that cannot decode the name, leads to the escaped form.
        if (decoder.isValid() && QByteArray(decoder.name()).toUpper() != "UTF-8") {
            const QString decoded = decoder.decode(name);
            if (!decoder.hasError())
                return decoded;
        }
    }
    return escapedName(name);
}

std::vector<FolderFile> filesBelow(const QString& folder)
{
    std::vector<FolderFile> out;
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return out;
#ifdef Q_OS_UNIX
    walk(QFile::encodeName(root), root, QString(), qgetenv("G_FILENAME_ENCODING"), out);
#else
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.push_back({QDir::toNativeSeparators(QDir(root).relativeFilePath(path)), it.fileName(),
                       QByteArray(), QDir::toNativeSeparators(path)});
    }
#endif
    return out;
}

QByteArray readFolderFile(const FolderFile& file, qint64 largest)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(file.system.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile reader;
    QByteArray bytes;
    // AutoCloseHandle gives the descriptor to the QFile, which closes it even when the file is too
    // large to read; only after a failed open must it be closed here. A file of exactly `largest`
    // bytes is still read.
    if (reader.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) && reader.size() <= largest)
        bytes = reader.readAll();
    else if (!reader.isOpen())
        ::close(fd);
    return bytes;
#else
    QFile reader(file.path);
    if (!reader.open(QIODevice::ReadOnly) || reader.size() > largest)
        return {};
    return reader.readAll();
#endif
}

} // namespace zendrel
