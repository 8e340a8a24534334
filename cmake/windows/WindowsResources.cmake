# korvimo_windows_resources(<target> SCRIPT <file.rc> MANIFEST <file.manifest.in>
#     DESCRIPTION <text> INTERNAL_NAME <name> [DEPENDS <file>...]):
# gives the Windows program <target> its resource script, its manifest and a
# version resource with the product's names and the project's version (the
# top-level CMakeLists.txt), so that every program says the same. The script
# names the manifest without the ".in"; DEPENDS lists what else it takes in,
# so that a change to it rebuilds the resources. The description must be
# ASCII or Windows-1251.
enable_language(RC)

function(korvimo_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT;MANIFEST;DESCRIPTION;INTERNAL_NAME" "DEPENDS")
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    get_filename_component(manifest_name ${arg_MANIFEST} NAME_WLE)
    configure_file(${arg_MANIFEST} ${generated}/${manifest_name} @ONLY)

    set(description "${arg_DESCRIPTION}")
    set(internal_name "${arg_INTERNAL_NAME}")
    set(file_name ${target}.exe)
    set(version_numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PROJECT_VERSION_TWEAK}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/VersionInfo.rc.in ${generated}/version.rc @ONLY)

    target_sources(${target} PRIVATE ${arg_SCRIPT} ${generated}/version.rc)
    set(depends ${generated}/${manifest_name})
    foreach(file IN LISTS arg_DEPENDS)
        list(APPEND depends ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    set_source_files_properties(${arg_SCRIPT} PROPERTIES OBJECT_DEPENDS "${depends}")
    # The script names its files relative to its own folder and to the generated one.
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${generated})
endfunction()
