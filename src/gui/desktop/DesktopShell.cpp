/*
 * Turns the yes or no of QDesktopServices into kOpened or kNoAssociation.
 */
#include "gui/desktop/DesktopShell.h"

#include <QDesktopServices>

namespace zendrel {

int DesktopShell::openWithHandler(const QUrl& url)
{
    return QDesktopServices::openUrl(url) ? kOpened : kNoAssociation;
}

} // namespace zendrel
