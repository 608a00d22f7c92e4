# The web build: a ZIP of the page's folder (the page, its two scripts, the program's .js, its worker's .js
# and its .wasm), to put on any web server that sends the two cross-origin isolation headers, with the
# notices of what the page carries besides the board's own code: emscripten's runtime and libraries
# (its JavaScript, musl, libc++) and the console-data fonts its glyphs are made from, and the licence,
# the GNU GPL version 2 or later, in COPYING.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME dispatch-board-${PROJECT_VERSION}-web)
set(CPACK_STRIP_FILES OFF)
install(DIRECTORY ${PROJECT_BINARY_DIR}/web/ DESTINATION .)
install(FILES web-notices.txt DESTINATION . RENAME NOTICES.txt)
install(FILES /usr/share/doc/emscripten/copyright DESTINATION notices RENAME emscripten.txt)
install(FILES /usr/share/doc/console-data/copyright DESTINATION notices RENAME console-data.txt)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION .)
