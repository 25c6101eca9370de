#include "gui/desktop/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zendrel {

void SystemClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace zendrel
