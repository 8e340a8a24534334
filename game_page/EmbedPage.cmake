# cmake -DSKELETON=game.html -DSTYLE=game.css -DSCRIPTS="a.js|b.js" -DOUTPUT=GamePageText.cpp -P EmbedPage.cmake
#
# Puts the style and the scripts into the skeleton, writes the page's
# Content-Security-Policy with the SHA-256 of each (so the page runs its own
# inline script and style and nothing else), and splits the document where
# the game's data and the question file reader's module go: GamePageText.cpp
# holds the bytes before, between and after them.

cmake_minimum_required(VERSION 3.25)

# Base64 of the bytes a hexadecimal string spells.
function(hex_to_base64 hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(result "")
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${hex}" ${at} 6 group)
        string(LENGTH "${group}" group_length)
        set(padding "")
        if(group_length EQUAL 2)
            set(group "${group}0000")
            set(padding "==")
        elseif(group_length EQUAL 4)
            set(group "${group}00")
            set(padding "=")
        endif()
        math(EXPR value "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 letter)
            string(APPEND result "${letter}")
        endforeach()
        if(padding)
            string(LENGTH "${padding}" cut)
            string(LENGTH "${result}" kept)
            math(EXPR kept "${kept} - ${cut}")
            string(SUBSTRING "${result}" 0 ${kept} result)
            string(APPEND result "${padding}")
        endif()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(csp_hash text out)
    string(SHA256 hex "${text}")
    hex_to_base64("${hex}" base64)
    set(${out} "'sha256-${base64}'" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ByteArray.cmake)

file(READ "${SKELETON}" skeleton)
file(READ "${STYLE}" style)
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
set(script "\"use strict\";\n(() => {\n")
foreach(part IN LISTS SCRIPTS)
    file(READ "${part}" text)
    string(APPEND script "${text}")
endforeach()
string(APPEND script "})();\n")

foreach(marker "@STYLE@" "@SCRIPT@" "@CSP@" "@DATA@" "@READER@")
    string(FIND "${skeleton}" "${marker}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${SKELETON} has no ${marker}")
    endif()
endforeach()
string(FIND "${script}" "</script" closes_early)
string(FIND "${style}" "</style" style_closes_early)
if(NOT closes_early EQUAL -1 OR NOT style_closes_early EQUAL -1)
    message(FATAL_ERROR "the game page's script or style closes its own element early")
endif()

csp_hash("${script}" script_hash)
csp_hash("${style}" style_hash)
# Only the page's own script and style, and the reader's module compiled by
# it; pictures and sounds only from the page's own place (beside it) or from
# the files the user picked in it (object URLs); workers only from the
# page's own script's source (object URLs, pack-store.js); no fetching, no
# frames, no forms, no base.
set(csp "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; img-src 'self' blob:; media-src 'self' blob:; worker-src blob:; base-uri 'none'; form-action 'none'")
string(REPLACE "@CSP@" "${csp}" skeleton "${skeleton}")
string(REPLACE "@STYLE@" "${style}" skeleton "${skeleton}")

string(FIND "${skeleton}" "@DATA@" data_at)
string(FIND "${skeleton}" "@READER@" reader_at)
if(reader_at LESS data_at)
    message(FATAL_ERROR "${SKELETON} has @READER@ before @DATA@")
endif()
string(SUBSTRING "${skeleton}" 0 ${data_at} before_data)
math(EXPR between_at "${data_at} + 6")
math(EXPR between_length "${reader_at} - ${between_at}")
string(SUBSTRING "${skeleton}" ${between_at} ${between_length} before_reader)
math(EXPR after_at "${reader_at} + 8")
string(SUBSTRING "${skeleton}" ${after_at} -1 after_reader)
# The script goes in after the cut, so no text of its is taken for a marker.
foreach(part before_data before_reader after_reader)
    string(REPLACE "@SCRIPT@" "${script}" ${part} "${${part}}")
endforeach()

foreach(part before_data before_reader after_reader)
    string(HEX "${${part}}" ${part}_hex)
endforeach()
korvimo_byte_array(BeforeData "${before_data_hex}" before_data_array)
korvimo_byte_array(BeforeReader "${before_reader_hex}" before_reader_array)
korvimo_byte_array(AfterReader "${after_reader_hex}" after_reader_array)
file(WRITE "${OUTPUT}.new" "// Made by EmbedPage.cmake from the files in game_page/; not to be edited.
#include \"GamePageText.h\"

namespace korvimo {

namespace {

${before_data_array}
${before_reader_array}
${after_reader_array}
}  // namespace

std::string_view GamePageBeforeData() { return {BeforeData, BeforeDataSize}; }
std::string_view GamePageBeforeReader() { return {BeforeReader, BeforeReaderSize}; }
std::string_view GamePageAfterReader() { return {AfterReader, AfterReaderSize}; }

}  // namespace korvimo
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
