# kestrune_configure_gzipped(SOURCE OUTPUT_VARIABLE)
# Fills in the @VARIABLES@ of SOURCE (a file of the current source folder)
# and compresses the result as Debian installs documentation: gzip -9,
# without the build time in the file (-n), so that every build of a version
# gives the same bytes. OUTPUT_VARIABLE receives the .gz file's path in the
# current build folder; a target of the caller must depend on it.
find_program(GZIP gzip REQUIRED)

function(kestrune_configure_gzipped source output_variable)
    get_filename_component(name ${source} NAME)
    set(configured ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set(compressed ${configured}.gz)
    configure_file(${source} ${configured} @ONLY)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${GZIP} -9 -n -c ${configured} > ${compressed}
        DEPENDS ${configured}
        VERBATIM)
    set(${output_variable} ${compressed} PARENT_SCOPE)
endfunction()
