# The web build: a ZIP of the page's folder (the page, its script, the program's .js, its worker's .js
# and its .wasm), to put on any web server that sends the two cross-origin isolation headers.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME dispatch-board-${PROJECT_VERSION}-web)
set(CPACK_STRIP_FILES OFF)
install(DIRECTORY ${PROJECT_BINARY_DIR}/web/ DESTINATION .)
