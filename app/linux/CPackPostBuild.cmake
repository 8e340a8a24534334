# Run by cpack on the .deb it made: the package is made again with dpkg-deb,
# every file's time set to SOURCE_DATE_EPOCH (from the environment, or the
# time of the last commit), so that two builds of one commit give the same
# bytes; and its control file gains Static-Built-Using, naming the Debian
# sources compiled into the game page's reader, a field CPack cannot write.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${CPACK_KORVIMO_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "The package's file times come from the last commit, and ${CPACK_KORVIMO_SOURCE_DIR} "
            "is no git checkout: set SOURCE_DATE_EPOCH")
    endif()
endif()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    # CPack ends the control file with a blank line, which would start a second paragraph.
    file(READ ${tree}/DEBIAN/control control)
    string(STRIP "${control}" control)
    file(WRITE ${tree}/DEBIAN/control "${control}\nStatic-Built-Using: ${CPACK_KORVIMO_STATIC_BUILT_USING}\n")
    execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@${epoch} {} +
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
            dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
