# The web build: emscripten's compiler with threads, main() on a worker, and the project's own SDL 1.2
# (web_sdl/) in place of emscripten's, compiled against Debian's SDL 1.2 headers so that key numbers and
# structures are SDL 1.2's own. Emscripten's JavaScript libraries are not linked in, so a call that
# library lacks fails to link.
set(DISPATCH_SDL12_HEADERS /usr/include/SDL CACHE PATH "Debian's SDL 1.2 headers (libsdl1.2-dev)")
if(NOT EXISTS ${DISPATCH_SDL12_HEADERS}/SDL.h)
  message(FATAL_ERROR "${DISPATCH_SDL12_HEADERS}/SDL.h is missing: install libsdl1.2-dev (scripts/web-setup.sh)")
endif()
# Only SDL's own folder is made visible: the rest of /usr/include is the build machine's C library.
set(SDL_INCLUDEDIR ${PROJECT_BINARY_DIR}/web-sdl-headers)
file(MAKE_DIRECTORY ${SDL_INCLUDEDIR})
file(CREATE_LINK ${DISPATCH_SDL12_HEADERS} ${SDL_INCLUDEDIR}/SDL SYMBOLIC)

# Threads everywhere, exceptions as the C++ library was built for them (-fwasm-exceptions throws past
# every catch with this compiler's prebuilt libraries).
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions -sPROXY_TO_PTHREAD -sPTHREAD_POOL_SIZE=4 -sEXIT_RUNTIME=1
                 -sINITIAL_MEMORY=64MB -sAUTO_JS_LIBRARIES=0 -sUSE_SDL=0
                 -sEXPORTED_RUNTIME_METHODS=ccall)

# emcc's tools run on node and need Debian's node modules, which a node other than Debian's does not
# find by itself: every link is run with them on NODE_PATH.
find_path(DISPATCH_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${DISPATCH_NODE_MODULES})

# The layers' link checks link a whole archive, which CMake knows no option for with this compiler;
# wasm-ld takes the same options as the other linkers.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

include(${CMAKE_CURRENT_LIST_DIR}/web_page.cmake)
