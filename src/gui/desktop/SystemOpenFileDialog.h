#pragma once

#include "platform/OpenFileDialog.h"

namespace zendrel {

// The open-file dialog of the desktop. A name that does not exist yet may be given, since the file
// chosen may be one that is about to be written.
class SystemOpenFileDialog : public OpenFileDialog
{
public:
    void chooseFolder(QWidget* caller, const QString& title, const QString& start,
                      std::function<void(const QString&)> chosen) override;
    void choose(QWidget* caller, const QString& title, const QStringList& types,
                std::function<void(const QString&)> chosen) override;
};

} // namespace zendrel
