# Linux: the binary, desktop entry, icons and manual page, and the Debian package.
include(GNUInstallDirs)
find_package(ZLIB REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)

# The theme icons, the 32 × 32 one and the scalable one, are rendered from the window icon's own bytes,
# so that they cannot drift apart.
add_executable(window-icon-png window_icon_png.cpp)
target_link_libraries(window-icon-png PRIVATE frame ZLIB::ZLIB)
add_executable(window-icon-svg window_icon_svg.cpp)
target_link_libraries(window-icon-svg PRIVATE frame)

set(icon_png ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.png)
set(icon_svg ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.svg)
add_custom_command(OUTPUT ${icon_png}
  COMMAND window-icon-png ${icon_png}
  DEPENDS window-icon-png
  COMMENT "Rendering the window icon as dispatch-board.png"
  VERBATIM)
add_custom_command(OUTPUT ${icon_svg}
  COMMAND window-icon-svg ${icon_svg}
  DEPENDS window-icon-svg
  COMMENT "Drawing the window icon as dispatch-board.svg"
  VERBATIM)

# Debian keeps manual pages compressed, without a time stamp in the gzip header.
set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.1)
add_custom_command(OUTPUT ${manual_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/dispatch-board.1 ${manual_page}
  COMMAND ${GZIP_PROGRAM} -9nf ${manual_page}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dispatch-board.1
  COMMENT "Compressing the manual page"
  VERBATIM)

# Debian's machine-readable copyright file: the project, and the glyph data from console-data.
string(REPLACE "\n" "\n " DISPATCH_GLYPH_COMMENT " ${DISPATCH_GLYPH_NOTICE}")
configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)

# The Debian changelog, made from the release notes and compressed as Debian keeps it.
include(debian_changelog.cmake)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
dispatch_debian_changelog(${PROJECT_SOURCE_DIR}/NEWS ${changelog} dispatch-board ${PROJECT_VERSION}
                          "${dispatch_maintainer}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the Debian changelog"
  VERBATIM)

add_custom_target(desktop-files ALL DEPENDS ${icon_png} ${icon_svg} ${manual_page}.gz ${changelog}.gz)

# Stripped as Debian's own packages are, without the compiler's notes either.
dispatch_install_program(${CMAKE_INSTALL_BINDIR} ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note)
install(FILES dispatch-board.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dispatch-board)

set(CPACK_GENERATOR DEB)
# Debian shows the description as it is, so its lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "One window shows an 80 x 30 PC text screen: an ASCII map of the town with
its lettered buildings, a legend of ten units and twenty-two places, a clock,
a movable cursor, the units parked on the map and a call board of three
slots. The operator parks units and enters and erases calls with the keyboard
alone; nothing is saved.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the libraries the binary links (SDL 1.2, SDL_ttf, X11, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
