# cmake -DREADER=PackJson.cpp -DPAGE=game-data.js -DSTAMP=stamp-file -P CheckPageKeys.cmake
#
# The reader writes each part of a question under a key (PackJson.cpp's
# FieldKeys) and each heading of a pack or a tour under another
# (HeadingKeys); the page shows each under a label (game-data.js's
# AnswerFields and HeadingLabels), except those it shows apart or not at
# all. A key the reader writes that the page has no label for, or one the
# page labels that the reader never writes, fails the build here rather than
# leaving a part of a question or a pack unseen in a game.

cmake_minimum_required(VERSION 3.25)

# Shown apart, not under a label of the answer's: the question's text, its
# answer, a "Своя игра" theme.
set(fields_shown_apart text answer theme)
# The title heads the pack's summary and names a tour; the kind decides how
# a question's items are played; the link, the copyright and who processed
# the pack are not shown in a game.
set(headings_shown_apart title kind url copyright processed)

# PAGE may name several files, parted by "|": each table is read from the
# first that holds it, so a test's page holds only the table it breaks.
string(REPLACE "|" ";" page_files "${PAGE}")

# The body of the table that pattern finds in the first of files that holds
# it (its first group), and the keys quoted in it that key_pattern finds
# (first group).
function(table_keys files pattern key_pattern out)
    foreach(file IN LISTS files)
        file(READ "${file}" text)
        string(REGEX MATCH "${pattern}" found "${text}")
        if(found)
            break()
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "${files}: no table matching ${pattern}")
    endif()
    string(REGEX MATCHALL "${key_pattern}" entries "${CMAKE_MATCH_1}")
    set(keys "")
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "${key_pattern}" _ "${entry}")
        list(APPEND keys "${CMAKE_MATCH_1}")
    endforeach()
    set(${out} "${keys}" PARENT_SCOPE)
endfunction()

# part names the keys in the messages ("field", "heading"); the tables' names
# say where to put a missing one.
function(check_keys part reader_table reader_keys page_table page_keys shown_apart)
    foreach(key IN LISTS reader_keys)
        if(NOT key IN_LIST page_keys AND NOT key IN_LIST shown_apart)
            message(FATAL_ERROR "The reader writes the ${part} \"${key}\" (${reader_table} in ${READER}), which the game page has no label for in ${page_table} (${PAGE})")
        endif()
    endforeach()
    foreach(key IN LISTS page_keys shown_apart)
        if(NOT key IN_LIST reader_keys)
            message(FATAL_ERROR "The game page reads the ${part} \"${key}\" (${page_table} in ${PAGE}), which the reader never writes (${reader_table} in ${READER})")
        endif()
    endforeach()
endfunction()

table_keys("${READER}" "FieldKeys\\[FieldCount\\] = {([^}]*)}" "\"([a-z]+)\"" reader_fields)
table_keys("${page_files}" "const AnswerFields = \\[([^;]*)\\];" "\\['([a-z]+)', '[^']+'\\]" page_fields)
check_keys(field FieldKeys "${reader_fields}" AnswerFields "${page_fields}" "${fields_shown_apart}")

table_keys("${READER}" "HeadingKeys\\[HeadingCount\\] = {([^}]*)}" "\"([a-z]+)\"" reader_headings)
table_keys("${page_files}" "const HeadingLabels = {([^}]*)};" "([a-z]+): '[^']+'" page_headings)
check_keys(heading HeadingKeys "${reader_headings}" HeadingLabels "${page_headings}" "${headings_shown_apart}")

file(WRITE "${STAMP}" "${reader_fields}\n${reader_headings}\n")
