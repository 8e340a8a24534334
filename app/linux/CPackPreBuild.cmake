# Run by cpack once the files are installed into its staging folder, before
# it packs them: the programs lose the .comment and .note sections (the
# compilers' names and versions), as dh_strip takes them out of Debian's own
# packages; CPack's strip leaves them.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot strip ${program}")
    endif()
endforeach()
