#pragma once

#include "engine/locations/DesktopLaunch.h"
#include "platform/Clipboard.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>

namespace zendrel {

// The copy and launch buttons of the locations browse: the action field names which field of the
// location they act on. The action field holds 20 characters and may be any text; a text that is not
// one of the fields offered acts on the location itself.
class LocationActions
{
public:
    static constexpr int kActionFieldWidth = 20;
    // The fields offered, in the order of the browse's list; the first is chosen when it opens.
    static QStringList actionFields();

    LocationActions(const LaunchServices& launch, Clipboard& clipboard);

    // The text that copy puts on the clipboard: the field without trailing blanks, the rating as a
    // plain decimal number.
    static QString copyText(const LocationRecord& location, const QString& actionField);

    void copy(const LocationRecord& location, const QString& actionField);
    // Launches the field with launchWithDesktop(); the category, the keyword and the rating cannot be
    // launched, and the user is told so ("No program associated with <action field>.").
    void launch(const LocationRecord& location, const QString& actionField);

private:
    LaunchServices m_launch;
    Clipboard& m_clipboard;
};

} // namespace zendrel
