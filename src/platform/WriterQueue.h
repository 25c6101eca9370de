#pragma once

#include <QString>

namespace zendrel {

// Lets the process that holds the data files' write lock see that another process waits for it, so
// that a long run (an import of many batches) lets the other in between two batches rather than
// taking the lock again at once. Each process that waits for the lock holds a shared lock on one small
// file of the data folder while it sleeps; the holder, after each commit, looks whether anyone does and
// then waits, at most a while, until every waiter has woken and tried again.
//
// The lock file is made by the first process that waits; where it cannot be made (a folder that takes
// no writes), nobody is seen waiting.
class WriterQueue
{
public:
    // The lock file: beside the data files, named so.
    static constexpr const char* kFileName = "zendrel-writers.lock";

    WriterQueue() = default;
    ~WriterQueue();
    WriterQueue(const WriterQueue&) = delete;
    WriterQueue& operator=(const WriterQueue&) = delete;

    // The folder whose lock file is used from now on; the file is opened at its first use.
    void setFolder(const QString& folder);

    // Sleeps about `milliseconds` as a waiter that the holder can see.
    void sleepWaiting(int milliseconds);
    // After a commit: when someone waits, waits until each waiter has had its turn to try, at most
    // `maxMilliseconds`. Cheap when nobody waits.
    void letWaitersIn(int maxMilliseconds);

private:
    enum class LockKind
    {
        Shared,
        Exclusive
    };
    enum class Opening
    {
        MakeIfMissing, // by a waiter
        Existing       // by the holder: no file, no waiter
    };
    bool ensureOpen(Opening opening);
    void closeFile();
    bool tryLock(LockKind kind);
    void unlock();

    QString m_folder;
    QString m_openFolder;
    QString m_refusedFolder; // where the lock file could not be made: not tried again
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace zendrel
