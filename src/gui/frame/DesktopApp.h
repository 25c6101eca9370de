#pragma once

#include <QStringList>

namespace zendrel {

// The desktop program: the application object, the store in the data folder and the main frame.
namespace DesktopApp {
int run(int argc, char** argv, const QString& dataFolder);
}

} // namespace zendrel
