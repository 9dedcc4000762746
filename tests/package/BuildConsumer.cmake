# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DBINARY_DIR=...
#       -DTOOLCHAIN=... [-DBUILD_TYPE=...] -P BuildConsumer.cmake
# Installs the build tree BUILD_DIR into PREFIX, then configures and builds
# the project SOURCE_DIR in BINARY_DIR against that install. Both folders
# start empty, so nothing from an earlier run can stand in for the package.
foreach(var BUILD_DIR PREFIX SOURCE_DIR BINARY_DIR TOOLCHAIN)
  if(NOT ${var})
    message(FATAL_ERROR "BuildConsumer.cmake: ${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${BINARY_DIR}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}"
  "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
run("${CMAKE_COMMAND}" --build "${BINARY_DIR}")
