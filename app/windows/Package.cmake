# The Windows packages, cmake --build <build folder> --target package: the
# installer korvimo-<version>-setup.exe (NSIS, cmake/windows/NSIS.template.in)
# and, for those who want no installer, korvimo-<version>-windows-x64.zip.
# Both carry the same files.
set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
# The texts as Notepad and every Windows editor read them: CR LF line ends,
# and the read-me's BOM (it is in the source) says UTF-8.
configure_file(windows/README.txt ${windows_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
korvimo_write_third_party_notices(FILE ${windows_dir}/THIRD-PARTY-NOTICES.txt WINDOWS_LINES WHERE module windows
    INTRODUCTION "Korvimo itself is under the MIT licence (LICENSE.txt). korvimo.exe and korvimo-pack.exe carry the
runtime libraries of the mingw-w64 compiler that builds them; korvimo-pack.exe and
Korvimo_Game.html carry the question reader compiled to WebAssembly, and with it
parts of a C library and of LLVM's C++ library. Each part and its licence:")

install(TARGETS korvimo korvimo-pack RUNTIME DESTINATION .)
install(FILES ${windows_dir}/README.txt ${windows_dir}/LICENSE.txt ${windows_dir}/THIRD-PARTY-NOTICES.txt
    ${game_page_file} DESTINATION .)
install(DIRECTORY sample/ DESTINATION sample)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME korvimo)
set(CPACK_PACKAGE_VENDOR "${KORVIMO_COMPANY}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME korvimo-${PROJECT_VERSION}-windows-x64)
# The installer's own name (cpack reads this file once per generator).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/windows/CPackPerGenerator.cmake)
set(CPACK_STRIP_FILES ON)
# Our installer script, not CPack's, which asks for administrator rights.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/windows)
set(CPACK_KORVIMO_PRODUCT_NAME "${KORVIMO_PRODUCT_NAME}")
set(CPACK_KORVIMO_COPYRIGHT "${KORVIMO_COPYRIGHT}")
set(CPACK_KORVIMO_HOMEPAGE "${KORVIMO_HOMEPAGE}")
set(CPACK_KORVIMO_ICON ${CMAKE_CURRENT_SOURCE_DIR}/res/korvimo.ico)
include(CPack)
