# Runs check_includes.cmake (CHECK) on the small tree FIXTURE with the tree's own table, and passes only
# when the check fails, blames each bad include in a line of its own and names none of the good files.
execute_process(COMMAND ${CMAKE_COMMAND} -DPROJECT_ROOT=${FIXTURE} -DRULES=${FIXTURE}/include_rules.txt
                        "-DQT_INCLUDE_DIRS=${QT_INCLUDE_DIRS}" -P ${CHECK}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
set(_blamed
    "src/engine/core/AngledGui.cpp: <gui/common/Panel.h> (src/engine/ may include:"
    "src/engine/core/Upward.cpp: \"../../gui/common/Panel.h\" (src/engine/ may include:"
    "src/engine/core/Upward.cpp: \"engine/../gui/common/Panel.h\" (src/engine/ may include:"
    "src/engine/core/RawSqlite.cpp: <sqlite3.h> (only the lines marked sqlite"
    "src/engine/core/Paints.cpp: <QPainter> (src/engine/ uses no window headers)"
    "src/engine/core/AsksTheNetwork.cpp: <QNetworkAccessManager> (only the lines marked network"
    "src/engine/core/Absent.cpp: \"Missing.h\" (src/engine/ may include:"
    "src/Stray.cpp: no line of the include table covers it"
    "tests/engine/tst_Reach.cpp: \"support/gui/Window.h\" (tests/engine/ may include:"
)
set(_kept
    src/platform/Database.h
    src/engine/core/Reader.h
    src/engine/core/Reader.cpp
    src/gui/common/Panel.h
    tests/support/Folder.h
    tests/support/gui/Window.h
    tests/engine/tst_Reader.cpp
)
set(_wrong "")
if(_result EQUAL 0)
    list(APPEND _wrong "the check passed")
endif()
foreach(line IN LISTS _blamed)
    string(FIND "${_err}" "\n${line}" _at)
    if(_at EQUAL -1)
        list(APPEND _wrong "not blamed: ${line}")
    endif()
endforeach()
foreach(file IN LISTS _kept)
    string(FIND "${_err}" "${file}" _at)
    if(NOT _at EQUAL -1)
        list(APPEND _wrong "blamed though good: ${file}")
    endif()
endforeach()
if(_wrong)
    string(REPLACE ";" "\n" _text "${_wrong}")
    message(FATAL_ERROR "${_text}\nThe check said:\n${_out}${_err}")
endif()
