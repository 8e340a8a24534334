# Run by cmake --install, before the game page's desktop entry is installed:
# writes the entry (korvimo_entry, from korvimo_entry_template) with the page
# where this install puts it, CMAKE_INSTALL_PREFIX/korvimo_page_in_prefix.
set(page "${CMAKE_INSTALL_PREFIX}/${korvimo_page_in_prefix}")
# The Exec line takes a path with a blank or a character it reserves only
# quoted, with ", `, $ and \ escaped.
if(page MATCHES "[^-A-Za-z0-9_./+]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" page "${page}")
    set(page "\"${page}\"")
endif()
configure_file(${korvimo_entry_template} ${korvimo_entry} @ONLY)
