# Windows: the executable's icon, manifest and version resource, its notices, the packages and the source ZIP.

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

# The program as a whole is under the GPL 2 only, since its glyph data is; the board's own code is under
# version 2 or later.
set(DISPATCH_LEGAL_COPYRIGHT
    "Copyright (C) 2026 Dispatch board developers; GNU GPL 2 only (the board's own code: GPL 2 or later)")
set(manifest_file ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.manifest)
configure_file(dispatch-board.manifest.in ${manifest_file} @ONLY)
configure_file(dispatch-board.rc.in ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc @ONLY)
target_sources(dispatch-board PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc)
# A new icon or manifest makes the resource again.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/dispatch-board.rc DIRECTORY ${PROJECT_SOURCE_DIR}/board
                            PROPERTIES OBJECT_DEPENDS "${icon_file};${manifest_file}")
add_custom_target(windows-icon DEPENDS ${icon_file})
add_dependencies(dispatch-board windows-icon)

# The notices, with Windows line ends so that Notepad shows them as written: the board's licence, and
# what else the executable holds under which terms, with the versions of the libraries it was linked with.
set(CPACK_PACKAGE_FILE_NAME dispatch-board-${PROJECT_VERSION}-win64)
set(deps_stamp ${DISPATCH_WINDOWS_DEPS}/versions.stamp)
if(NOT EXISTS ${deps_stamp})
  message(FATAL_ERROR "${deps_stamp} is missing: build the dependencies first (scripts/windows-deps.sh)")
endif()
file(STRINGS ${deps_stamp} sdl_line REGEX "^libsdl1.2 ")
file(STRINGS ${deps_stamp} freetype_line REGEX "^freetype ")
string(REPLACE "libsdl1.2 " "" DISPATCH_SDL_VERSION "${sdl_line}")
string(REPLACE "freetype " "" DISPATCH_FREETYPE_VERSION "${freetype_line}")
file(STRINGS ${DISPATCH_WINDOWS_DEPS}/include/SDL/SDL.h DISPATCH_SDL_COPYRIGHT REGEX "Copyright \\(C\\)" LIMIT_COUNT 1)
string(STRIP "${DISPATCH_SDL_COPYRIGHT}" DISPATCH_SDL_COPYRIGHT)
file(STRINGS ${DISPATCH_WINDOWS_DEPS}/include/freetype2/freetype/freetype.h freetype_copyright
     REGEX "Copyright \\(C\\) [0-9]+-[0-9]+" LIMIT_COUNT 1)
string(REGEX REPLACE ".*-([0-9]+).*" "\\1" DISPATCH_FREETYPE_YEAR "${freetype_copyright}")
file(READ /usr/share/common-licenses/LGPL-2.1 DISPATCH_LGPL_TEXT)
file(READ /usr/share/doc/mingw-w64-x86-64-dev/copyright DISPATCH_MINGW_NOTICES)
# Line ends inside the texts put in are left as they are: they get Windows line ends of their own.
string(REPLACE "\n" "\r\n" DISPATCH_LGPL_TEXT "${DISPATCH_LGPL_TEXT}")
string(REPLACE "\n" "\r\n" DISPATCH_MINGW_NOTICES "${DISPATCH_MINGW_NOTICES}")
string(REPLACE "\n" "\r\n" DISPATCH_GLYPH_NOTICE "${DISPATCH_GLYPH_NOTICE}")
configure_file(third-party.txt.in ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/COPYING ${CMAKE_CURRENT_BINARY_DIR}/COPYING.txt @ONLY NEWLINE_STYLE CRLF)

# The packages: a ZIP to unpack anywhere and an installer, each with the program, a README for Windows
# and the notices.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dispatch board")
configure_file(readme-windows.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
dispatch_install_program(. ${CMAKE_STRIP})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/COPYING.txt
              ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY.txt DESTINATION .)

# The installer's script lines below are written as NSIS reads them.
set(CPACK_VERBATIM_VARIABLES ON)
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dispatch board")
# The installer is a 64-bit program itself, as the board is (where Windows runs only 64-bit programs, as
# Wine without its 32-bit half does, a 32-bit installer would not start), and installs into the 64-bit
# Program Files. Its version resource names the program; the licence page shows the GPL, which nobody
# needs to accept to install or run the board, so its button goes on rather than agrees. Uninstalling
# removes the vendor's registry key too, which holds nothing once the board's own key is gone.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!include \"FileFunc.nsh\"
VIProductVersion \"${PROJECT_VERSION}.0\"
VIFileVersion \"${PROJECT_VERSION}.0\"
VIAddVersionKey /LANG=1033 \"ProductName\" \"Dispatch board\"
VIAddVersionKey /LANG=1033 \"ProductVersion\" \"${PROJECT_VERSION}\"
VIAddVersionKey /LANG=1033 \"FileDescription\" \"Dispatch board installer\"
VIAddVersionKey /LANG=1033 \"FileVersion\" \"${PROJECT_VERSION}\"
VIAddVersionKey /LANG=1033 \"CompanyName\" \"Dispatch board developers\"
VIAddVersionKey /LANG=1033 \"OriginalFilename\" \"${CPACK_PACKAGE_FILE_NAME}.exe\"
VIAddVersionKey /LANG=1033 \"LegalCopyright\" \"${DISPATCH_LEGAL_COPYRIGHT}\"
!define MUI_LICENSEPAGE_TEXT_BOTTOM \"The board is free software under the GNU GPL: as a whole GPL 2 only, its own code GPL 2 or later. You need not accept the licence to install or run it.\"
!define MUI_LICENSEPAGE_BUTTON \"$(^NextBtn)\"
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX \"Software\\Dispatch board developers\"
FunctionEnd")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/COPYING.txt)
# One entry in the installed programs whatever the version, and a new version replaces the old one.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Dispatch board")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_ICON ${icon_file})
set(CPACK_NSIS_MUI_UNIICON ${icon_file})
set(CPACK_NSIS_INSTALLED_ICON_NAME dispatch-board.exe)
# The Start-menu entries beside the uninstaller's; the program's shows the icon the executable carries.
set(CPACK_NSIS_MENU_LINKS dispatch-board.exe "Dispatch board" README.txt "Read me")
# The uninstall entry as Windows' list of installed programs reads it: where the board is, how to uninstall
# it without a question, its size in KiB, and no Modify or Repair buttons, the last two as numbers (the
# installer's own lines write them as text).
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
WriteRegStr SHCTX \"${uninstall_key}\" \"QuietUninstallString\" \"$\\\"$INSTDIR\\Uninstall.exe$\\\" /S\"
\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" $0
WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1
WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1")
# A failed start leaves its message beside the program, which must not keep the folder after uninstalling.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete \"$INSTDIR\\stdout.txt\"
Delete \"$INSTDIR\\stderr.txt\"")

# The corresponding source of the executable, beside the packages: the board's source tree as it was
# built, the Debian source packages of SDL 1.2 and FreeType that windows-deps.sh built with its note of
# how, the console fonts the glyph sets were made from, and BUILD.txt, the steps that build the same
# executable from them alone, with the Debian packages they need.
set(source_zip ${PROJECT_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}-source.zip)
add_custom_target(windows-source-zip
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DTREE_NAME=dispatch-board-${PROJECT_VERSION}
          -DCONSOLE_FONTS=${DISPATCH_CONSOLE_FONTS} -DDEPENDENCY_SOURCES=${DISPATCH_WINDOWS_DEPS}/sources
          -DBUILD_TEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/build-windows.txt.in -DPACKAGE_NAME=${CPACK_PACKAGE_FILE_NAME}
          "-DBUILD_PACKAGES=g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev g++ cmake make pkg-config patch dpkg-dev xz-utils unzip"
          -DOUTPUT=${source_zip} -P ${CMAKE_CURRENT_SOURCE_DIR}/source_zip.cmake
  COMMENT "Writing ${CPACK_PACKAGE_FILE_NAME}-source.zip"
  VERBATIM)
