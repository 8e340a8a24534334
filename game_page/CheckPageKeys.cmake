# cmake -DREADER=PackJson.cpp -DPAGE=game-data.js -DSTAMP=stamp-file -P CheckPageKeys.cmake
#
# The reader writes each part of a question under a key (PackJson.cpp's
# FieldKeys); the page shows each under a label (game-data.js's AnswerFields),
# except those it shows apart. A key the reader writes that the page has no
# label for, or one the page reads that the reader never writes, fails the
# build here rather than leaving a part of a question unseen in a game.

cmake_minimum_required(VERSION 3.25)

# Shown apart, not under a label of the answer's: the question's text, its
# answer, a "Своя игра" theme.
set(shown_apart text answer theme)

# The body of the table that pattern finds in file (its first group), and the
# keys quoted in it that key_pattern finds (first group).
function(table_keys file pattern key_pattern out)
    file(READ "${file}" text)
    string(REGEX MATCH "${pattern}" found "${text}")
    if(NOT found)
        message(FATAL_ERROR "${file}: no table matching ${pattern}")
    endif()
    string(REGEX MATCHALL "${key_pattern}" entries "${CMAKE_MATCH_1}")
    set(keys "")
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "${key_pattern}" _ "${entry}")
        list(APPEND keys "${CMAKE_MATCH_1}")
    endforeach()
    set(${out} "${keys}" PARENT_SCOPE)
endfunction()

table_keys("${READER}" "FieldKeys\\[FieldCount\\] = {([^}]*)}" "\"([a-z]+)\"" reader_keys)
table_keys("${PAGE}" "const AnswerFields = \\[([^;]*)\\];" "\\['([a-z]+)', '[^']+'\\]" page_keys)

foreach(key IN LISTS reader_keys)
    if(NOT key IN_LIST page_keys AND NOT key IN_LIST shown_apart)
        message(FATAL_ERROR "The reader writes the field \"${key}\" (${READER}), which the game page has no label for in AnswerFields (${PAGE})")
    endif()
endforeach()
foreach(key IN LISTS page_keys shown_apart)
    if(NOT key IN_LIST reader_keys)
        message(FATAL_ERROR "The game page reads the field \"${key}\" (${PAGE}), which the reader never writes (FieldKeys in ${READER})")
    endif()
endforeach()
file(WRITE "${STAMP}" "${reader_keys}\n")
