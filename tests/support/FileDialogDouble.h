#pragma once

#include "platform/OpenFileDialog.h"

#include <QString>
#include <QStringList>

namespace zendrel::test {

// Answers the open-file dialog (for a file or a folder) at once with the name it was given; an empty
// name is a cancel.
class FileDialogDouble : public OpenFileDialog
{
public:
    void answerWith(const QString& name) { m_answer = name; }
    void choose(QWidget* caller, const QString& title, const QStringList& types,
                std::function<void(const QString&)> chosen) override
    {
        Q_UNUSED(caller);
        lastTitle = title;
        lastTypes = types;
        chosen(m_answer);
    }

    void chooseFolder(QWidget* caller, const QString& title, const QString& start,
                      std::function<void(const QString&)> chosen) override
    {
        Q_UNUSED(caller);
        lastTitle = title;
        lastStart = start;
        chosen(m_answer);
    }

    QString lastTitle;
    QString lastStart;
    QStringList lastTypes;

private:
    QString m_answer;
};

} // namespace zendrel::test
