# cmake -DBUILD_DIR=... -DPREFIX=... -P checkinstall.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path
        bin/kestrune
        bin/kestrune-table
        share/applications/kestrune.desktop
        share/icons/hicolor/scalable/apps/kestrune.svg
        share/metainfo/kestrune.metainfo.xml
        share/man/man6/kestrune.6.gz
        share/man/man1/kestrune-table.1.gz
        share/doc/kestrune/copyright
        share/doc/kestrune/changelog.gz
        share/kestrune/tables/practice.cfg
        share/kestrune/tables/obstacles.cfg)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/kestrune.desktop entry)
# The category line holds a semicolon, which a CMake list would split.
foreach(line "Name=Kestrune" "Exec=kestrune" "Icon=kestrune" "Categories=Game<sc>")
    string(REPLACE "<sc>" ";" line "${line}")
    string(FIND "${entry}" "\n${line}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the installed desktop entry lacks ${line}")
    endif()
endforeach()
