# The compiler and linker flags Debian builds its packages with, as
# dpkg-buildflags gives them, every hardening feature on: the stack
# protector, _FORTIFY_SOURCE=2, format-string checks, RELRO and BIND_NOW (PIE
# is the compiler's default). Run from the source folder, so that the paths
# compiled in are relative to it and two checkouts build the same bytes.
find_program(KORVIMO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KORVIMO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags is missing (Debian: dpkg-dev), or configure with -DKORVIMO_DEBIAN_BUILD_FLAGS=OFF")
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${KORVIMO_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
    else()
        add_compile_options(${flags})
    endif()
endforeach()

# The build folder's paths too (each object's compile folder, the sources
# generated there), so that a build in any folder gives the same programs:
# the linker's build ID is a hash of everything, debug information included.
# Given after dpkg-buildflags' map of the source folder, it wins where the
# build folder lies inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
