# Read by cpack for each generator: the installer is named as Windows users
# expect one to be, the zip keeps the name the build gives it.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "korvimo-${CPACK_PACKAGE_VERSION}-setup")
endif()
