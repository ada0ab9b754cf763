# Installing and packaging the game as a Linux desktop game: the binary on the PATH, its data in
# share/quorvex (where the binary looks for it, next to its own bin folder), a menu entry, the icon in the
# hicolor theme, AppStream metadata, and a Debian package made by CPack (scripts/package).
include(GNUInstallDirs)
# Installing (and so packaging) takes what is built: scripts/package builds the game alone, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QV_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(QV_SHARE ${CMAKE_INSTALL_DATADIR}/quorvex)

# Debian keeps games in games/; bin/quorvex points there, so the game is on every user's PATH (root's too).
install(TARGETS quorvex RUNTIME DESTINATION games)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../games/quorvex \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quorvex\" SYMBOLIC)")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QV_SHARE}
        PATTERN "*.pot" EXCLUDE)
install(FILES ${QV_PACKAGING}/screenshots/level.png DESTINATION ${QV_SHARE}/screenshots)
install(FILES ${QV_PACKAGING}/quorvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_PACKAGING}/icons/quorvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${QV_PACKAGING}/icons/quorvex-${size}.png DESTINATION
                ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quorvex.png)
endforeach()

# The metadata names the screenshot where the package puts it; AppStream's catalogues want a web address,
# which a build for publishing sets here.
set(QV_SCREENSHOT_URL "file:///usr/${QV_SHARE}/screenshots/level.png" CACHE STRING "the metadata's screenshot")
configure_file(${QV_PACKAGING}/quorvex.metainfo.xml.in ${CMAKE_BINARY_DIR}/quorvex.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/quorvex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright and a compressed changelog in the package's doc folder.
set(QV_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
set(QV_MANPAGE_GZ ${CMAKE_BINARY_DIR}/quorvex.6.gz)
add_custom_command(OUTPUT ${QV_CHANGELOG_GZ} ${QV_MANPAGE_GZ}
                   COMMAND gzip -9nc ${QV_PACKAGING}/changelog > ${QV_CHANGELOG_GZ}
                   COMMAND gzip -9nc ${QV_PACKAGING}/quorvex.6 > ${QV_MANPAGE_GZ}
                   DEPENDS ${QV_PACKAGING}/changelog ${QV_PACKAGING}/quorvex.6)
add_custom_target(quorvex_changelog ALL DEPENDS ${QV_CHANGELOG_GZ} ${QV_MANPAGE_GZ})
install(FILES ${QV_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${QV_PACKAGING}/copyright ${QV_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvex team <team@quorvex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bubble-shooter puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim a coloured bubble from the launcher, bank it off the side walls and snap\nit into the field hanging from the top: three or more of a colour pop, and\nwhat no longer hangs falls into the scoring pots. Hundreds of levels along a\nwinding map, in English, German, Spanish and French.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only the game goes into the package (not the test or benchmark programs).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};quorvex;ALL;/")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package as a player gets it (tests/package/package_test.sh), in the plain build only: it packs this
# build's game, it does not build another.
if(NOT QV_SANITIZE AND NOT QV_FUZZ)
  add_test(NAME package.install COMMAND ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.install PROPERTIES TIMEOUT 300)
endif()
