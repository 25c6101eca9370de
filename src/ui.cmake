add_library(zendrel_ui STATIC
    shell/DesktopApp.h shell/DesktopApp.cpp
    platform/widgets/MessageBoxService.h platform/widgets/MessageBoxService.cpp
)
