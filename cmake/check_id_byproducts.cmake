# Fails when the asset generator writes an id header that its build step does
# not declare (CMakeLists.txt, GH_ID_HEADERS), or declares one it does not
# write: Ninja looks again only at what a step declares, so it would build
# with a header of the last build's ids.
#   -DASSETGEN=the generator -DOUT=an empty folder to write into
#   -DDECLARED=the declared headers relative to the generated folder, "|" between
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ASSETGEN} --ids ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "assetgen --ids ${OUT} failed: ${result}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*)
string(REPLACE "|" ";" declared "${DECLARED}")
set(undeclared ${written})
set(unwritten ${declared})
list(REMOVE_ITEM undeclared ${declared})
list(REMOVE_ITEM unwritten ${written})
if(undeclared OR unwritten)
  message(FATAL_ERROR "written, not declared: ${undeclared}\ndeclared, not written: ${unwritten}")
endif()
list(LENGTH written count)
message(STATUS "${count} id headers, each declared")
