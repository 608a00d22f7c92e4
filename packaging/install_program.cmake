# Installs the program as its packages ship it (run at install time, by install(CODE) with these set):
# stripped of what only a debugger reads, by dispatch_strip (the strip program and its options), with the
# release's time where the format keeps one, into dispatch_program_folder under the install prefix. The
# stripped copy is kept in dispatch_shipped_folder, the same bytes for every package of one build.
#   dispatch_program, dispatch_program_folder, dispatch_strip, dispatch_shipped_folder, dispatch_source_dir
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

dispatch_source_date_epoch("${dispatch_source_dir}" epoch)
set(environment)
if(NOT epoch STREQUAL "")
  set(environment SOURCE_DATE_EPOCH=${epoch})
endif()
get_filename_component(name "${dispatch_program}" NAME)
set(shipped "${dispatch_shipped_folder}/${name}")
file(MAKE_DIRECTORY "${dispatch_shipped_folder}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${dispatch_strip} -o "${shipped}" "${dispatch_program}"
                COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${dispatch_program_folder}" TYPE EXECUTABLE FILES "${shipped}")
