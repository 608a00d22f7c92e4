# Makes a web program's folder a page: the program's .js and .wasm go into folder, and the page's files
# named after FILES are copied beside them whenever it is linked (and linked again when they change).
# Called where the program is made; web_sdl/ names its page's files in DISPATCH_WEB_PAGE_FILES.
function(dispatch_web_page target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  foreach(page_file ${arg_FILES})
    get_filename_component(name ${page_file} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_file} ${folder}/${name} VERBATIM)
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_FILES})
endfunction()
