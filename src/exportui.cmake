# The export options window, its progress and help windows, and the rules the options window follows.
target_sources(zendrel_platform PRIVATE
    platform/HelpTextFile.h platform/HelpTextFile.cpp
)
target_sources(zendrel_engines PRIVATE
    export/ui/ExportChoices.h export/ui/ExportChoices.cpp
    export/ui/ExportHistory.h export/ui/ExportHistory.cpp
)
target_sources(zendrel_ui PRIVATE
    export/ui/CategoryNamesModel.h export/ui/CategoryNamesModel.cpp
    export/ui/Export.h export/ui/Export.cpp
    export/ui/ExportHelp.h export/ui/ExportHelp.cpp
    export/ui/ExportProgress.h export/ui/ExportProgress.cpp
    platform/widgets/OpenFileDialog.h
    platform/widgets/SystemOpenFileDialog.h platform/widgets/SystemOpenFileDialog.cpp
    platform/widgets/TextViewer.h platform/widgets/TextViewer.cpp
)

# The help texts the option windows show are installed with the program's data, and copied to the same
# place relative to the program in the build tree, so that the program finds them from where it runs.
set(ZENDREL_PROGRAM_DATA_DIR "${CMAKE_INSTALL_DATADIR}/zendrel")
file(RELATIVE_PATH _zendrel_program_data "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/zendrel")
set_property(SOURCE platform/HelpTextFile.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "ZENDREL_PROGRAM_DATA=\"${_zendrel_program_data}\"")
set(ZENDREL_HELP_TEXTS ${PROJECT_SOURCE_DIR}/resources/texts/export.txt)
foreach(_text IN LISTS ZENDREL_HELP_TEXTS)
    get_filename_component(_name "${_text}" NAME)
    cmake_path(SET _copy NORMALIZE "${CMAKE_CURRENT_BINARY_DIR}/${_zendrel_program_data}/${_name}")
    configure_file("${_text}" "${_copy}" COPYONLY)
endforeach()
install(FILES ${ZENDREL_HELP_TEXTS} DESTINATION ${ZENDREL_PROGRAM_DATA_DIR})
