# Writes the Windows executable's corresponding source as one ZIP (cmake -P): the project's files as they
# stand in the source tree (those git tracks or does not ignore, or every file outside the build folders
# without git), the Debian source packages of the dependencies with the note of their build, and the
# console fonts of the glyph sets.
#   cmake -DSOURCE_DIR=... -DDEPENDENCY_SOURCES=... -DCONSOLE_FONTS=... -DTREE_NAME=... -DOUTPUT=... -P source_zip.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(top_name ${OUTPUT} NAME_WLE)
set(staging ${OUTPUT}.staging)
file(REMOVE_RECURSE ${staging})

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
    get_filename_component(folder ${staging}/${top_name}/${TREE_NAME}/${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${folder})
  endif()
endforeach()

file(GLOB dependency_files ${DEPENDENCY_SOURCES}/*)
if(NOT dependency_files)
  message(FATAL_ERROR "no source packages in ${DEPENDENCY_SOURCES}: build the dependencies (scripts/windows-deps.sh)")
endif()
file(COPY ${dependency_files} DESTINATION ${staging}/${top_name}/debian-sources)
file(COPY ${CONSOLE_FONTS}/default8x16.psf.gz ${CONSOLE_FONTS}/cp865-8x8.psf.gz ${CONSOLE_FONTS}/iso01.f08.psf.gz
          /usr/share/doc/console-data/copyright DESTINATION ${staging}/${top_name}/console-data)

# The same files give the same ZIP: its entries in name order, with one time stamp.
file(GLOB_RECURSE entries RELATIVE ${staging} ${staging}/*)
list(SORT entries)
list(JOIN entries "\n" listing)
file(WRITE ${staging}.list "${listing}\n")
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT} --format=zip "--mtime=2026-12-22 00:00:00 UTC"
                        --files-from=${staging}.list
                WORKING_DIRECTORY ${staging} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${staging} ${staging}.list)
