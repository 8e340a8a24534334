# Every part of another project that a program of ours carries. The release
# zip's and the installer's THIRD-PARTY-NOTICES.txt, the .deb's one and the
# .deb's Static-Built-Using field are all written from this one table, so a
# part added to the build is added here once and reaches all of them.
#
# A row: name | what it is in our programs | where it is | its copyright
#          holders, joined by " & "
#        | its licences, as Debian's copyright files name them, joined by
#          " and " | the Debian package whose copyright file holds their texts
#        | the texts of /usr/share/common-licenses that file points at and
#          that must travel with it (Windows has no such folder)
# Where it is: "module" for the question reader compiled to WebAssembly,
# inside Korvimo_Game.html and korvimo-pack on every platform; "windows" for
# what the mingw-w64 build links statically into both .exe files.
# GoogleTest builds only the tests and ships in no package.
set(KORVIMO_THIRD_PARTY_PARTS
    "wasi-libc|the C library of the question reader|module|2018-2020 wasi-libc contributors & 2015-2017 Nuxi and contributors|CC0-1.0 and BSD-2-clause and Apache-2.0|wasi-libc|CC0-1.0 Apache-2.0"
    "musl|the C library code inside wasi-libc|module|2005-2019 Rich Felker, et al.|MIT|wasi-libc|"
    "libc++ and libc++abi|LLVM's C++ standard library, in the question reader|module|2003-2022 LLVM project contributors|Apache-2.0 with LLVM exception|libc++-14-dev-wasm32|Apache-2.0"
    "compiler-rt|LLVM's compiler runtime (builtins), in the question reader|module|2003-2022 LLVM project contributors|Apache-2.0 with LLVM exception|libclang-rt-14-dev-wasm32|Apache-2.0"
    "mingw-w64 runtime|the C runtime start-up and support code of the Windows programs|windows|2009-2016 the mingw-w64 project and others|ZPL-2.1 and others, each named below|mingw-w64-x86-64-dev|"
    "winpthreads|POSIX threads over Win32 from mingw-w64, which the C++ library uses|windows|2011-2016 mingw-w64 project & 2010 Lockless Inc.|expat and BSD-3-clause-Lockless|mingw-w64-x86-64-dev|"
    "GCC runtime libraries (libstdc++, libgcc)|the C++ standard library of the Windows programs|windows|Free Software Foundation, Inc.|GPL-3+ with GCC Runtime Library exception 3.1|g++-mingw-w64-x86-64-posix|GPL-3"
)

# korvimo_third_party_fields(<row>): sets part_name, part_role, part_where,
# part_copyright, part_licenses, part_package and part_common in the caller.
macro(korvimo_third_party_fields row)
    string(REPLACE "|" ";" part_fields "${row}")
    list(GET part_fields 0 part_name)
    list(GET part_fields 1 part_role)
    list(GET part_fields 2 part_where)
    list(GET part_fields 3 part_copyright)
    list(GET part_fields 4 part_licenses)
    list(GET part_fields 5 part_package)
    list(GET part_fields 6 part_common)
endmacro()

set(KORVIMO_DEBIAN_DOC /usr/share/doc)
set(KORVIMO_COMMON_LICENSES /usr/share/common-licenses)

# korvimo_third_party_rows(<out> <where>...): the rows carried in those places.
function(korvimo_third_party_rows out)
    set(rows "")
    foreach(row IN LISTS KORVIMO_THIRD_PARTY_PARTS)
        korvimo_third_party_fields("${row}")
        if(part_where IN_LIST ARGN)
            list(APPEND rows "${row}")
        endif()
    endforeach()
    set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# korvimo_debian_source(<out> <package>): "source (= version)" of an installed
# Debian package, as Built-Using fields name it.
function(korvimo_debian_source out package)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} (= \${source:Version})" ${package}
        OUTPUT_VARIABLE source RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR source STREQUAL "")
        message(FATAL_ERROR "The Debian package ${package} is not installed; the notices of what the programs carry are taken from it")
    endif()
    set(${out} "${source}" PARENT_SCOPE)
endfunction()

# korvimo_static_built_using(<out>): the source packages built into the
# module, for the .deb's Static-Built-Using field.
function(korvimo_static_built_using out)
    korvimo_third_party_rows(rows module)
    set(sources "")
    foreach(row IN LISTS rows)
        korvimo_third_party_fields("${row}")
        korvimo_debian_source(source ${part_package})
        list(APPEND sources "${source}")
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)
    list(JOIN sources ", " field)
    set(${out} "${field}" PARENT_SCOPE)
endfunction()

# korvimo_write_third_party_notices(FILE <file> INTRODUCTION <text>
#     WHERE <where>... [WINDOWS_LINES]): the notices of the parts carried in
# those places: a list of them, then each Debian copyright file they name,
# once, and the common licences those point at; with CR LF line ends for
# Windows users' editors when asked.
function(korvimo_write_third_party_notices)
    cmake_parse_arguments(PARSE_ARGV 0 arg "WINDOWS_LINES" "FILE;INTRODUCTION" "WHERE")
    set(file ${arg_FILE})
    set(introduction "${arg_INTRODUCTION}")
    korvimo_third_party_rows(rows ${arg_WHERE})
    set(text "Third-party parts of ${PROJECT_NAME} ${PROJECT_VERSION}\n\n${introduction}\n")
    set(packages "")
    set(licenses "")
    foreach(row IN LISTS rows)
        korvimo_third_party_fields("${row}")
        string(REPLACE " & " ", " holders "${part_copyright}")
        string(APPEND text "\n${part_name}: ${part_role}.\n    Copyright: ${holders}\n"
            "    Licence: ${part_licenses}; the texts are below, in Debian's copyright file of ${part_package}.\n")
        list(APPEND packages ${part_package})
        string(REPLACE " " ";" common "${part_common}")
        list(APPEND licenses ${common})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    list(REMOVE_DUPLICATES licenses)
    # The C++ library's packages share one copyright file: it is given once,
    # under the names of all of them.
    set(digests "")
    foreach(package IN LISTS packages)
        set(copyright ${KORVIMO_DEBIAN_DOC}/${package}/copyright)
        if(NOT EXISTS ${copyright})
            message(FATAL_ERROR "${copyright} is missing: install the Debian package ${package}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright})
        file(SHA256 ${copyright} digest)
        list(APPEND digests ${digest})
        list(APPEND sharing_${digest} ${package})
    endforeach()
    list(REMOVE_DUPLICATES digests)
    foreach(digest IN LISTS digests)
        list(GET sharing_${digest} 0 package)
        korvimo_debian_source(source ${package})
        list(JOIN sharing_${digest} ", " names)
        file(READ ${KORVIMO_DEBIAN_DOC}/${package}/copyright body)
        string(APPEND text "\n\n==== Debian's copyright file of ${names}, from ${source} ====\n\n${body}")
    endforeach()
    foreach(license IN LISTS licenses)
        set(path ${KORVIMO_COMMON_LICENSES}/${license})
        if(NOT EXISTS ${path})
            message(FATAL_ERROR "${path} is missing: install the Debian package base-files")
        endif()
        file(READ ${path} body)
        string(APPEND text "\n\n==== ${path} ====\n\n${body}")
    endforeach()
    if(arg_WINDOWS_LINES)
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# korvimo_write_debian_copyright(<file> <template> <notices>): the .deb's
# copyright file from <template>, its stanza for the files that carry the
# module and each licence that stanza names written from the table: where
# Debian keeps the text in /usr/share/common-licenses it is named there, the
# others are in <notices>, the package's THIRD-PARTY-NOTICES.txt. The
# template's own licence, MIT, is written out in it.
function(korvimo_write_debian_copyright file template notices)
    korvimo_third_party_rows(rows module)
    set(holders "")
    set(licenses "")
    foreach(row IN LISTS rows)
        korvimo_third_party_fields("${row}")
        string(REPLACE " & " ";" part_holders "${part_copyright}")
        list(APPEND holders ${part_holders})
        string(REPLACE " and " ";" part_licenses "${part_licenses}")
        list(APPEND licenses ${part_licenses})
    endforeach()
    list(REMOVE_DUPLICATES holders)
    list(REMOVE_DUPLICATES licenses)
    list(REMOVE_ITEM licenses MIT)
    list(JOIN holders "\n " module_copyright)
    list(JOIN licenses " and " module_licenses)
    set(license_paragraphs "")
    foreach(license IN LISTS licenses)
        string(REGEX REPLACE " with .*" "" base "${license}")
        string(APPEND license_paragraphs "\nLicense: ${license}\n")
        if(EXISTS ${KORVIMO_COMMON_LICENSES}/${base})
            string(APPEND license_paragraphs " On Debian systems, the full text of ${base} can be found in the file\n"
                " `${KORVIMO_COMMON_LICENSES}/${base}'.\n")
            if(NOT base STREQUAL license)
                string(APPEND license_paragraphs " .\n")
            endif()
        endif()
        if(NOT EXISTS ${KORVIMO_COMMON_LICENSES}/${license})
            string(APPEND license_paragraphs " The text of ${license}, as Debian's copyright file of the part\n"
                " gives it, is in ${notices}.\n")
        endif()
    endforeach()
    configure_file(${template} ${file} @ONLY)
endfunction()
