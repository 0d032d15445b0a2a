# cmake -DBUILD_DIR=... -DDESTDIR=... -DPREFIX=... -DTABLES=... -DWORK_DIR=...
#       -P runmanexamples.cmake
# Installs the build under DESTDIR, as the package is staged, and runs every
# example of the installed page "man kestrune-table" as it is written, in a
# scratch working folder, with the installed programs first on the path.
# PREFIX is the build's install prefix and TABLES the example tables' folder
# that the page names; under DESTDIR the page's paths get DESTDIR before
# them, so each example reads the installed tables.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${DESTDIR} ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
        ${CMAKE_COMMAND} --install ${BUILD_DIR}
    OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(page ${DESTDIR}${PREFIX}/share/man/man1/kestrune-table.1.gz)
execute_process(COMMAND gzip -dc ${page} OUTPUT_VARIABLE source RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read the installed page ${page}")
endif()
string(FIND "${source}" "\n.SH EXAMPLES\n" start)
if(start EQUAL -1)
    message(FATAL_ERROR "the page has no EXAMPLES section")
endif()
string(SUBSTRING "${source}" ${start} -1 examples)
string(REGEX REPLACE "^\n.SH EXAMPLES\n" "" examples "${examples}")
string(REGEX REPLACE "\n\\.SH .*" "" examples "${examples}")
# Each example is a tagged paragraph whose tag is the command in bold.
string(REGEX MATCHALL "\\.TP\n\\.B [^\n]+" commands "${examples}")
if(NOT commands)
    message(FATAL_ERROR "the EXAMPLES section holds no command")
endif()

set(path "${DESTDIR}${PREFIX}/bin:$ENV{PATH}")
foreach(command IN LISTS commands)
    string(REGEX REPLACE "^\\.TP\n\\.B " "" command "${command}")
    string(REPLACE "\\-" "-" command "${command}")
    if(NOT command MATCHES "(^| )kestrune-table ")
        message(FATAL_ERROR "an example that does not run kestrune-table: ${command}")
    endif()
    string(REPLACE "${TABLES}/" "${DESTDIR}${TABLES}/" staged "${command}")
    message(STATUS "example: ${command}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${path}" sh -c "${staged}"
        WORKING_DIRECTORY ${WORK_DIR}
        OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the example failed (${result}): ${command}\n${errors}")
    endif()
endforeach()
