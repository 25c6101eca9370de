#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zendrel {

// The system's open-file dialog, as the option windows and the favourites loader use it. Tests answer it from
// a script.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;

    // Asks for a file, starting with no file name, modal to `caller` only. `types` are name filters
    // such as "HTML files (*.htm)", offered in their order; "*.*" means every file. `chosen` receives the
    // file's name, or an empty text when the user cancelled; it may be called after choose() returned.
    virtual void choose(QWidget* caller, const QString& title, const QStringList& types,
                        std::function<void(const QString&)> chosen) = 0;
    // Asks for an existing folder in the same way, starting in `start`.
    virtual void chooseFolder(QWidget* caller, const QString& title, const QString& start,
                              std::function<void(const QString&)> chosen) = 0;
};

} // namespace zendrel
