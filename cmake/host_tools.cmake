# A cross build cannot run what it builds, so the programs that run during the
# build (the asset generator and the glyph baker) are built for this machine
# first, in a build folder of their own, and imported here under their usual
# names.
include(ExternalProject)
set(GH_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(GH_HOST_ASSETGEN ${GH_HOST_TOOLS_DIR}/assetgen/assetgen)
set(GH_HOST_GLYPHBAKER ${GH_HOST_TOOLS_DIR}/glyphbaker/glyphbaker)
ExternalProject_Add(gh_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${GH_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DGH_SOURCE_DIR=${CMAKE_SOURCE_DIR}
  INSTALL_COMMAND ""
  # Its sources are the game's: let its own build decide what is out of date.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${GH_HOST_ASSETGEN} ${GH_HOST_GLYPHBAKER})
add_executable(assetgen IMPORTED GLOBAL)
set_target_properties(assetgen PROPERTIES IMPORTED_LOCATION ${GH_HOST_ASSETGEN})
add_dependencies(assetgen gh_host_tools)
add_executable(glyphbaker IMPORTED GLOBAL)
set_target_properties(glyphbaker PROPERTIES IMPORTED_LOCATION ${GH_HOST_GLYPHBAKER})
add_dependencies(glyphbaker gh_host_tools)
