# Makes a web program's folder a page: the program's .js and .wasm go into folder, beside the page's
# files named after FILES (web_sdl/ names its own in DISPATCH_WEB_PAGE_FILES) and the program's own
# scripts of the page named after SCRIPTS, copied whenever it is linked (and linked again when they
# change), and index.html, made from web_sdl/'s DISPATCH_WEB_PAGE_INDEX when the build is configured:
# it loads page.js, then the SCRIPTS in their order, then the program. Called where the program is made.
function(dispatch_web_page target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FILES;SCRIPTS")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  set(PAGE_SCRIPTS "")
  foreach(page_file ${arg_FILES} ${arg_SCRIPTS})
    get_filename_component(name ${page_file} NAME)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_file} ${folder}/${name} VERBATIM)
  endforeach()
  foreach(script ${arg_SCRIPTS})
    get_filename_component(name ${script} NAME)
    string(APPEND PAGE_SCRIPTS "<script src=\"${name}\"></script>\n")
  endforeach()
  string(APPEND PAGE_SCRIPTS "<script src=\"${target}.js\"></script>")
  configure_file(${DISPATCH_WEB_PAGE_INDEX} ${folder}/index.html @ONLY)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_FILES} ${arg_SCRIPTS})
endfunction()
