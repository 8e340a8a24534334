# The Debian package, korvimo_<version>-1_amd64.deb: cmake --build <build
# folder> --target package. Its programs are built with Debian's flags (the
# linux preset's KORVIMO_DEBIAN_BUILD_FLAGS), stripped as dh_strip does
# (linux/CPackPreBuild.cmake), and the package is made reproducible and given
# the field CPack cannot write (linux/CPackPostBuild.cmake).
include(GNUInstallDirs)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/korvimo)
set(linux_dir ${CMAKE_CURRENT_BINARY_DIR}/linux)

install(TARGETS korvimo korvimo-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES linux/korvimo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The game page's entry names the page where this install puts it, which is
# known only when installing (cmake --install --prefix, or the package's /usr).
install(CODE "set(korvimo_entry_template ${CMAKE_CURRENT_SOURCE_DIR}/linux/korvimo-game.desktop.in)
    set(korvimo_entry ${linux_dir}/korvimo-game.desktop)
    set(korvimo_page_in_prefix ${CMAKE_INSTALL_DATADIR}/korvimo/Korvimo_Game.html)")
install(SCRIPT linux/GameDesktopEntry.cmake)
install(FILES ${linux_dir}/korvimo-game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# res/make-icon.py --hicolor res/hicolor draws them.
install(DIRECTORY res/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES linux/korvimo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${game_page_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvimo)

set(notices /usr/share/doc/korvimo/THIRD-PARTY-NOTICES.txt)
korvimo_write_third_party_notices(FILE ${linux_dir}/THIRD-PARTY-NOTICES.txt WHERE module
    INTRODUCTION "Korvimo itself is under the MIT licence (/usr/share/doc/korvimo/copyright).
korvimo-pack and the game page, /usr/share/korvimo/Korvimo_Game.html, carry the
question reader compiled to WebAssembly, and with it parts of a C library and of
LLVM's C++ library, listed here with their licences. Qt 6 and the C and C++
libraries are not part of this package: the programs link them dynamically
from Debian's own packages (libqt6widgets6 and those it depends on, libc6,
libstdc++6), whose licences are in their folders under /usr/share/doc.")
korvimo_write_debian_copyright(${linux_dir}/copyright linux/copyright.in ${notices})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${linux_dir}/copyright ${linux_dir}/THIRD-PARTY-NOTICES.txt
    DESTINATION ${doc_dir})
install(DIRECTORY sample/ DESTINATION ${doc_dir}/sample)
# Manual pages and the change log compressed as Debian has them, with no
# name or time inside, so equal sources give an equal package.
foreach(source man/korvimo.1 man/korvimo-pack.1 changelog)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/linux/${source} > ${compressed}
        DEPENDS linux/${source})
    list(APPEND compressed_docs ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvimo.1.gz ${CMAKE_CURRENT_BINARY_DIR}/korvimo-pack.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A package with a Debian revision names its change log so.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir} RENAME changelog.Debian.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvimo)
set(CPACK_PACKAGE_VENDOR "${KORVIMO_COMPANY}")
# All four parts, as the Windows programs' versions have them, and the
# revision of the Debian packaging.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trainer for a team quiz game played in Russian")
set(CPACK_PACKAGE_DESCRIPTION
    "Loads plain-text question files (Windows-1251, UTF-8, UTF-16, KOI8-R or\nCP866), shows a question, reveals its answer and steps through the pack;\nkorvimo-pack writes the questions as linked HTML pages. The game page, opened\nin a browser, plays question files as a game with a timer and scores, offline.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVIMO_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KORVIMO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the programs link, found by dpkg-shlibdeps; Qt's own
# platform plugins come with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in the user's language; the game page's desktop entry
# opens it with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/linux/CPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/linux/CPackPostBuild.cmake)
korvimo_static_built_using(CPACK_KORVIMO_STATIC_BUILT_USING)
set(CPACK_KORVIMO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
