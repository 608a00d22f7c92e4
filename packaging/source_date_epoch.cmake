# The time a release's files carry where a format wants one (the Windows executable's header, the source
# ZIP's entries), so that the same sources give the same bytes on any day: SOURCE_DATE_EPOCH where the
# environment sets it, else the time of the source tree's last commit, else none (an empty result).
function(dispatch_source_date_epoch source_dir result)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  find_program(GIT git)
  if(epoch STREQUAL "" AND GIT AND EXISTS ${source_dir}/.git)
    execute_process(COMMAND ${GIT} -C ${source_dir} log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  set(${result} "${epoch}" PARENT_SCOPE)
endfunction()
