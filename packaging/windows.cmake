# Windows: the executable's icon and version resource.

# The icon file is written from the window icon's own bytes by a tool that runs on the build machine,
# so the executable's icon and the window's cannot drift apart.
find_program(DISPATCH_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(icon_tool ${CMAKE_CURRENT_BINARY_DIR}/host/window_icon_ico)
set(icon_file ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.ico)
add_custom_command(
  OUTPUT ${icon_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
  COMMAND ${DISPATCH_HOST_CXX} -std=c++20 -O2 -I${PROJECT_BINARY_DIR}/layers/frame
          ${CMAKE_CURRENT_SOURCE_DIR}/window_icon_ico.cpp ${PROJECT_SOURCE_DIR}/frame/window_icon_picture.cpp
          -o ${icon_tool}
  COMMAND ${icon_tool} ${icon_file}
  DEPENDS window_icon_ico.cpp ${PROJECT_SOURCE_DIR}/frame/window_icon_picture.cpp
          ${PROJECT_SOURCE_DIR}/frame/window_icon.h
  COMMENT "Writing the window icon as dispatch-board.ico"
  VERBATIM)

configure_file(dispatch-board.rc.in ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc @ONLY)
target_sources(dispatch-board PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc)
# A new icon makes the resource again.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc DIRECTORY ${PROJECT_SOURCE_DIR}/board
                            PROPERTIES OBJECT_DEPENDS ${icon_file})
add_custom_target(windows-icon DEPENDS ${icon_file})
add_dependencies(dispatch-board windows-icon)
