# Settings of the browser build for every target, included from the top-level CMakeLists before
# any layer. Programs run under node (the tests, the command-line tools) see the real file system;
# the page (a target with the property GV_WEB_PAGE) has its own.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/compat/BitCast.h)
# clang counts this in -Wall, g++ (the native build's compiler) does not: the same warnings both ways.
add_compile_options(-Wno-overloaded-virtual)
set(gv_node_program "$<NOT:$<BOOL:$<TARGET_PROPERTY:GV_WEB_PAGE>>>")
add_link_options(-sALLOW_MEMORY_GROWTH=1
                 "$<${gv_node_program}:-sNODERAWFS=1>" "$<${gv_node_program}:-sEXIT_RUNTIME=1>")
