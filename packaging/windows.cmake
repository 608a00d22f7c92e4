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

# The packages: a ZIP to unpack anywhere and an installer, each with the program and a README for Windows.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME dispatch-board-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dispatch board")
configure_file(readme-windows.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS dispatch-board RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# The installer is a 64-bit program itself, as the board is (where Windows runs only 64-bit programs, as
# Wine without its 32-bit half does, a 32-bit installer would not start), and installs into the 64-bit
# Program Files. The line goes into the installer's script as it stands.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The project has no licence text of its own; CPack would show CMake's.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# One entry in the installed programs whatever the version, and a new version replaces the old one.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Dispatch board")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_ICON ${icon_file})
set(CPACK_NSIS_MUI_UNIICON ${icon_file})
set(CPACK_NSIS_INSTALLED_ICON_NAME dispatch-board.exe)
# The Start-menu entries beside the uninstaller's; the program's shows the icon the executable carries.
set(CPACK_NSIS_MENU_LINKS dispatch-board.exe "Dispatch board" README.txt "Read me")
# A failed start leaves its message beside the program, which must not keep the folder after uninstalling.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete \\\"$INSTDIR\\\\stdout.txt\\\"\nDelete \\\"$INSTDIR\\\\stderr.txt\\\"")
