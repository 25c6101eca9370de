# Launching, copying and dropped internet shortcuts. The engine side reaches the desktop through the
# platform interfaces; their real forms need QtGui and live with the windows.
target_sources(zendrel_platform PRIVATE
    platform/Clipboard.h
    platform/CurrentDirectory.h platform/CurrentDirectory.cpp
    platform/FavoritesFolder.h platform/FavoritesFolder.cpp
    platform/InternetShortcut.h platform/InternetShortcut.cpp
    platform/Shell.h platform/Shell.cpp
    platform/WaitCursor.h
)
target_sources(zendrel_engines PRIVATE
    locations/DroppedShortcuts.h locations/DroppedShortcuts.cpp
    locations/LaunchFile.h locations/LaunchFile.cpp
    locations/LocationActions.h locations/LocationActions.cpp
)
target_sources(zendrel_ui PRIVATE
    platform/widgets/DesktopShell.h platform/widgets/DesktopShell.cpp
    platform/widgets/OverrideWaitCursor.h platform/widgets/OverrideWaitCursor.cpp
    platform/widgets/SystemClipboard.h platform/widgets/SystemClipboard.cpp
)
