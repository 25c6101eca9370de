/*
 * Decides whether the Qt library loaded at run time fits the one the program was compiled against.
 */
#include "engine/app/Startup.h"

#include <QtGlobal>
#include <QVersionNumber>

namespace zendrel::Startup {

bool runtimeAccepted()
{
    const QVersionNumber built = QVersionNumber::fromString(QLatin1String(QT_VERSION_STR));
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(qVersion()));
    // The patch number is left out: built with 6.5.3, the program accepts 6.5.0 and 6.8.0 but
    // refuses 6.4.9 and 7.0.0.
    return running.majorVersion() == built.majorVersion() &&
           running >= QVersionNumber(built.majorVersion(), built.minorVersion());
}

} // namespace zendrel::Startup
