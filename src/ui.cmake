add_library(zendrel_ui STATIC
    shell/AboutWindow.h shell/AboutWindow.cpp
    shell/DesktopApp.h shell/DesktopApp.cpp
    shell/MainFrame.h shell/MainFrame.cpp
    shell/Procedures.h
    shell/ProgramWindows.h shell/ProgramWindows.cpp
    shell/Resources.h shell/Resources.cpp
    shell/SplashWindow.h shell/SplashWindow.cpp
    shell/WindowRegistry.h shell/WindowRegistry.cpp
    platform/widgets/DialogUnits.h platform/widgets/DialogUnits.cpp
    platform/widgets/HelpViewer.h platform/widgets/HelpViewer.cpp
    platform/widgets/MdiChild.h platform/widgets/MdiChild.cpp
    platform/widgets/MessageBoxService.h platform/widgets/MessageBoxService.cpp
    platform/widgets/WindowPlacement.h platform/widgets/WindowPlacement.cpp
    ${PROJECT_SOURCE_DIR}/resources/zendrel.qrc
)

# Desktop integration: the program appears in the desktop's application menu with its icon.
# The entry names the program by its installed path, so it is written when installing (--prefix counts).
install(CODE "
    set(ZENDREL_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zendrel\")
    configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/zendrel.desktop.in\"
                   \"${CMAKE_CURRENT_BINARY_DIR}/zendrel.desktop\" @ONLY)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zendrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/zendrel-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME zendrel.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/zendrel-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME zendrel.png)
