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

file(READ "${READER}" reader)
string(REGEX MATCH "FieldKeys\\[FieldCount\\] = {([^}]*)}" found "${reader}")
if(NOT found)
    message(FATAL_ERROR "${READER}: no FieldKeys table")
endif()
string(REGEX MATCHALL "\"[a-z]+\"" reader_keys "${CMAKE_MATCH_1}")
string(REPLACE "\"" "" reader_keys "${reader_keys}")

file(READ "${PAGE}" page)
string(REGEX MATCH "const AnswerFields = \\[([^;]*)\\];" found "${page}")
if(NOT found)
    message(FATAL_ERROR "${PAGE}: no AnswerFields table")
endif()
string(REGEX MATCHALL "\\['[a-z]+', '[^']+'\\]" page_fields "${CMAKE_MATCH_1}")
set(page_keys "")
foreach(field IN LISTS page_fields)
    string(REGEX MATCH "^\\['([a-z]+)'" _ "${field}")
    list(APPEND page_keys "${CMAKE_MATCH_1}")
endforeach()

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
