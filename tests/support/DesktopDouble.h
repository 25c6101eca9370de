#pragma once

#include "platform/Clipboard.h"
#include "platform/CurrentDirectory.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zendrel::test {

// The desktop as launching and copying see it: shell, process start, wait cursor, current directory
// and clipboard in one, writing every call into one log in the order made:
//   "open FILE | PARAMETERS | DIRECTORY", "start PROGRAM | ARG | ARG ...", "wait", "normal",
//   "cd PATH", "clipboard TEXT".
// The clipboard holds the text last set, by the program (setText) or by "another program"
// (copyElsewhere, which is not logged); each change is announced with changed() unless the system is
// told to stay silent (ChangeNotices::Silent), so that readers must poll.
// The shell opens only the files it was told to accept (or everything after acceptEverything());
// others are refused with their scripted code, kFileNotFound unless told otherwise. The current
// directory starts as kStartDirectory and is only recorded, never really changed.
class DesktopDouble : public Shell, public WaitCursor, public CurrentDirectory, public Clipboard
{
public:
    static constexpr const char* kStartDirectory = "/start";

    void accept(const QString& file) { m_accepted.insert(file); }
    void acceptEverything() { m_acceptAll = true; }
    void refuseWith(const QString& file, int code) { m_refusals.insert(file, code); }
    void acceptProgram(const QString& program) { m_programs.insert(program); }
    // open() would start `file` as the program at `path` (the shell's result is scripted as above).
    void treatAsProgram(const QString& file, const QString& path) { m_programFiles.insert(file, path); }

    const QStringList& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

    int open(const QString& file, const QString& parameters, const QString& directory) override;
    QString programFor(const QString& file, const QString& directory) const override;
    bool startProcess(const QString& program, const QStringList& arguments) override;
    void show() override;
    void restore() override;
    QString current() const override { return m_current; }
    bool setCurrent(const QString& path) override;
    void setText(const QString& text) override;
    QString text() const override { return m_clipboard; }
    QString html() const override { return m_clipboardHtml; }
    // Another program copies: a text alone, or a web page's selection, its HTML form beside its text.
    void copyElsewhere(const QString& text, const QString& html = QString());
    enum class ChangeNotices
    {
        Announced,
        Silent
    };
    void setChangeNotices(ChangeNotices notices) { m_notices = notices; }

private:
    QSet<QString> m_accepted;
    QSet<QString> m_programs;
    QHash<QString, int> m_refusals;
    QHash<QString, QString> m_programFiles;
    bool m_acceptAll = false;
    QString m_current = QString::fromLatin1(kStartDirectory);
    QStringList m_log;
    QString m_clipboard;
    QString m_clipboardHtml;
    ChangeNotices m_notices = ChangeNotices::Announced;
};

} // namespace zendrel::test
