# The game on a web page, built with emscripten (the `web` preset, a cross
# build: the generator is built for this machine by cmake/host_tools.cmake).
# Two programs come out of the game library (made in CMakeLists.txt, with the
# POSIX system folder): the page (page/index.html, .js, .wasm) and the headless
# runner under node (gloamhold-node), which the golden replays run.

# ---- the page ----
set(GH_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(GH_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_executable(gloamhold_page src/app/web_main.cpp ${GH_WEB_DIR}/web_platform.cpp
               ${GH_WEB_DIR}/dom_keys.cpp ${GH_WEB_DIR}/standard_gamepad.cpp)
target_link_libraries(gloamhold_page PRIVATE gloamhold_core)
set_target_properties(gloamhold_page PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${GH_PAGE_DIR}
  LINK_DEPENDS "${GH_WEB_DIR}/web_library.js;${GH_WEB_DIR}/web_pre.js;${GH_WEB_DIR}/shell.html;${GH_WEB_DIR}/service_worker.js;${GH_WEB_DIR}/manifest.webmanifest;${CMAKE_SOURCE_DIR}/tools/web/stamp_page.mjs")
target_link_options(gloamhold_page PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_free
  -sMINIFY_HTML=0
  "SHELL:--js-library ${GH_WEB_DIR}/web_library.js"
  "SHELL:--pre-js ${GH_WEB_DIR}/web_pre.js"
  "SHELL:--shell-file ${GH_WEB_DIR}/shell.html")
# The music is synthesised on the player's machine by the generator's own
# code, in a worker beside the game (synth.js): nine megabytes of samples
# that no compression of bytes shrinks, made while the title is shown.
set(GH_SYNTH_DIR ${CMAKE_SOURCE_DIR}/tools/assetgen)
add_executable(gloamhold_synth_worker ${GH_WEB_DIR}/synth_worker.cpp ${GH_WEB_DIR}/made_sounds.cpp
               ${GH_SYNTH_DIR}/sound/sounds.cpp ${GH_SYNTH_DIR}/sound/effects.cpp
               ${GH_SYNTH_DIR}/sound/music.cpp ${GH_SYNTH_DIR}/sound/pieces.cpp
               ${GH_SYNTH_DIR}/sound/synth.cpp ${GH_SYNTH_DIR}/wav.cpp)
target_include_directories(gloamhold_synth_worker PRIVATE src ${GH_SYNTH_DIR})
set_target_properties(gloamhold_synth_worker PROPERTIES
  OUTPUT_NAME synth SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${GH_PAGE_DIR}
  LINK_DEPENDS ${GH_WEB_DIR}/synth_worker.js)
target_link_options(gloamhold_synth_worker PRIVATE
  -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_malloc,_free --no-entry
  "SHELL:--post-js ${GH_WEB_DIR}/synth_worker.js")
add_dependencies(gloamhold_page gloamhold_synth_worker)

# The page's icon is the desktop icon, and the installed page's icons are
# the desktop icon's larger sizes. Last, the page learns its code's size and
# the service worker the build's version.
find_program(GH_NODE node REQUIRED)
set(GH_PAGE_ICONS)
foreach(size 48 64 128 256)
  list(APPEND GH_PAGE_ICONS COMMAND ${CMAKE_COMMAND} -E copy_if_different
       ${GH_ASSET_DIR}/icon-${size}.png ${GH_PAGE_DIR}/icon-${size}.png)
endforeach()
add_custom_command(TARGET gloamhold_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GH_ASSET_DIR}/icon-32.png ${GH_PAGE_DIR}/favicon.png
  ${GH_PAGE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GH_WEB_DIR}/manifest.webmanifest ${GH_PAGE_DIR}/manifest.webmanifest
  COMMAND ${GH_NODE} ${CMAKE_SOURCE_DIR}/tools/web/stamp_page.mjs ${GH_PAGE_DIR} ${GH_WEB_DIR}/service_worker.js)

# ---- the headless runner under node ----
add_executable(gloamhold_node src/app/headless_main.cpp)
target_link_libraries(gloamhold_node PRIVATE gloamhold_core)
set_target_properties(gloamhold_node PROPERTIES SUFFIX .js)
target_link_options(gloamhold_node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
# A command like the native game's: node on the runner, with the files of
# the working directory. Node's own fetch would try to load the .wasm as a URL.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gloamhold-node CONTENT
  "#!/bin/sh\nexec node --no-experimental-fetch \"$<TARGET_FILE:gloamhold_node>\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# ---- tests: the golden replays under node, and the page in a browser ----
if(GH_BUILD_TESTS)
  enable_testing()
  file(GLOB GH_GOLDEN_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/golden/*.script)
  foreach(script ${GH_GOLDEN_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME web_golden_replay.${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/golden.sh check ${name} ${CMAKE_BINARY_DIR}/gloamhold-node)
  endforeach()
  set(GH_NATIVE_GAME "${CMAKE_SOURCE_DIR}/build/tests/gloamhold" CACHE FILEPATH
      "The native game, whose headless screenshots the page must match")
  add_test(NAME web_page
    COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs ${GH_PAGE_DIR} ${GH_NATIVE_GAME})
  foreach(test storage touch loading)
    add_test(NAME web_${test} COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/${test}_test.mjs ${GH_PAGE_DIR})
  endforeach()
  add_test(NAME web_serve COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/serve_test.mjs)
endif()
