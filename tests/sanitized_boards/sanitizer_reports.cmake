# The folder the sanitized boards write their reports into: step=clear empties it before they run,
# step=check prints every report in it afterwards and fails when there is one.
#   cmake -D folder=<folder> -D step=clear|check -P sanitizer_reports.cmake
if(step STREQUAL "clear")
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  return()
endif()
file(GLOB reports ${folder}/*)
if(NOT reports)
  return()
endif()
foreach(report ${reports})
  file(READ ${report} text)
  message("${report}:\n${text}")
endforeach()
message(FATAL_ERROR "The sanitized boards made reports.")
