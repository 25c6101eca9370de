/*
 * Replaces files so that a failed write leaves the earlier content in place. writeFileAtomically()
 * fills a temporary file through QSaveFile and moves it over the target only after each step has
 * succeeded; replaceFile() moves a file that already exists. Both return false on failure and give
 * the reason if `error` is not null.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#endif

namespace zendrel {

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("the folder cannot be made"));
    QSaveFile file(path);
    // Unbuffered, so that a write that fails says so at once rather than in a flush nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers 6 from
    // offset 4. Zero counts as failure, or the loop might never end. Empty data skips the loop and
    // yields an empty file.
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return fail(why);
        }
        done += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
#ifndef Q_OS_WIN
    // A full disk may show only when the data reaches it.
    if (::fsync(file.handle()) != 0) {
        // errno is read before cancelWriting(), whose own system calls could overwrite it.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return fail(why);
    }
#endif
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return true;
}

// An existing `to` is replaced. Both paths must be on the same volume, since neither system call
// used here falls back to copying.
bool replaceFile(const QString& from, const QString& to, QString* error)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error)
        *error = QStringLiteral("Error %1 moving the file into place").arg(GetLastError());
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#endif
}

} // namespace zendrel
