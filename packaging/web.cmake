# The web build: a ZIP of the page's folder (the page, its three scripts, the program's .js, its worker's .js
# and its .wasm), to put on any web server that sends the two cross-origin isolation headers, with the
# notices of what the page carries besides the board's own code: emscripten's runtime and libraries
# (its JavaScript, musl, libc++) and the console-data fonts its glyphs are made from, and the licence,
# the GNU GPL, in COPYING. Beside it, the ZIP of its source.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME dispatch-board-${PROJECT_VERSION}-web)
execute_process(COMMAND dpkg-query -W "-f=\${Version}" emscripten OUTPUT_VARIABLE DISPATCH_EMSCRIPTEN_VERSION
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(web-notices.txt.in ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt @ONLY)
install(DIRECTORY ${PROJECT_BINARY_DIR}/web/ DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt DESTINATION .)
install(FILES /usr/share/doc/emscripten/copyright DESTINATION notices RENAME emscripten.txt)
install(FILES /usr/share/doc/console-data/copyright DESTINATION notices RENAME console-data.txt)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION .)

# The page's corresponding source: the board's source tree, the console fonts of its glyphs, and BUILD.txt,
# which names the emscripten the page was built with (its own sources are Debian's emscripten source
# package of that version) and the steps that build the page again.
set(source_zip ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}-source.zip)
add_custom_target(web-source-zip
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DTREE_NAME=dispatch-board-${PROJECT_VERSION}
          -DCONSOLE_FONTS=${DISPATCH_CONSOLE_FONTS} -DBUILD_TEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/build-web.txt.in
          -DPACKAGE_NAME=${CPACK_PACKAGE_FILE_NAME} "-DBUILD_PACKAGES=emscripten nodejs node-acorn libsdl1.2-dev cmake make g++"
          -DOUTPUT=${source_zip} -P ${CMAKE_CURRENT_SOURCE_DIR}/source_zip.cmake
  COMMENT "Writing ${CPACK_PACKAGE_FILE_NAME}-source.zip"
  VERBATIM)
