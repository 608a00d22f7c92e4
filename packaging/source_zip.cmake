# Writes a package's corresponding source as one ZIP (cmake -P): the project's files as they stand in the
# source tree (those git tracks or does not ignore, or every file outside the build folders without git),
# the console fonts of the glyph sets with console-data's copyright file, the Debian source packages of the
# dependencies where the package has them, and BUILD.txt, the package's build note, configured from a
# template with the versions of the Debian packages it names and the release's time. The same files give
# the same ZIP on any machine and any day: entries in name order, each with the release's time and no
# other, with the modes git knows (executable or not).
#   cmake -DSOURCE_DIR=... -DTREE_NAME=... -DCONSOLE_FONTS=... -DBUILD_TEMPLATE=... -DBUILD_PACKAGES="name..."
#         [-DDEPENDENCY_SOURCES=...] -DOUTPUT=... -P source_zip.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

get_filename_component(ZIP_NAME ${OUTPUT} NAME_WLE)
set(staging ${OUTPUT}.staging)
set(top ${staging}/${ZIP_NAME})
file(REMOVE_RECURSE ${staging})

dispatch_source_date_epoch(${SOURCE_DIR} EPOCH)
if(EPOCH STREQUAL "")
  message(FATAL_ERROR "The source ZIP carries the release's time: make it in a git checkout, or set SOURCE_DATE_EPOCH")
endif()

find_program(GIT git)
if(GIT AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard
                  OUTPUT_VARIABLE listed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" project_files "${listed}")
else()
  file(GLOB_RECURSE project_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER project_files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()
foreach(file ${project_files})
  if(EXISTS ${SOURCE_DIR}/${file})
    get_filename_component(folder ${top}/${TREE_NAME}/${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${folder})
  endif()
endforeach()

file(COPY ${CONSOLE_FONTS}/default8x16.psf.gz ${CONSOLE_FONTS}/cp865-8x8.psf.gz ${CONSOLE_FONTS}/iso01.f08.psf.gz
          /usr/share/doc/console-data/copyright DESTINATION ${top}/console-data)
if(DEFINED DEPENDENCY_SOURCES)
  file(GLOB dependency_files ${DEPENDENCY_SOURCES}/*)
  if(NOT dependency_files)
    message(FATAL_ERROR "no source packages in ${DEPENDENCY_SOURCES}: build the dependencies (scripts/windows-deps.sh)")
  endif()
  file(COPY ${dependency_files} DESTINATION ${top}/debian-sources)
endif()

# The Debian packages the build note names, each with the version it was made with.
separate_arguments(packages UNIX_COMMAND "${BUILD_PACKAGES}")
execute_process(COMMAND dpkg-query -W "-f=  \${Package} \${Version}\\n" ${packages}
                OUTPUT_VARIABLE PACKAGE_VERSIONS COMMAND_ERROR_IS_FATAL ANY)
list(JOIN packages " " PACKAGE_NAMES)
configure_file(${BUILD_TEMPLATE} ${top}/BUILD.txt @ONLY)

execute_process(COMMAND find ${staging} -type f -perm /111 -exec chmod 755 {} +
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${staging} -type f ! -perm /111 -exec chmod 644 {} +
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${staging} -exec touch -h -d @${EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE entries RELATIVE ${staging} ${staging}/*)
list(SORT entries)
list(JOIN entries "\n" listing)
file(WRITE ${staging}.list "${listing}\n")
file(REMOVE ${OUTPUT})
# zip -X leaves out the extra fields of Unix times and owners; the entries' times are then DOS times in
# the local time zone, here UTC.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${OUTPUT} -@ INPUT_FILE ${staging}.list
                WORKING_DIRECTORY ${staging} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${staging} ${staging}.list)
