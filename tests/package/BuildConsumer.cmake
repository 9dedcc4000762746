# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DBINARY_DIR=...
#       -DTOOLCHAIN=... [-DBUILD_TYPE=...] -P BuildConsumer.cmake
# Installs the build tree BUILD_DIR into PREFIX, then configures and builds
# the project SOURCE_DIR in BINARY_DIR against that install. Both folders
# start empty, so nothing from an earlier run can stand in for the package.
include("${CMAKE_CURRENT_LIST_DIR}/ScriptSupport.cmake")
tempicor_require(BuildConsumer.cmake BUILD_DIR PREFIX SOURCE_DIR BINARY_DIR TOOLCHAIN)

file(REMOVE_RECURSE "${PREFIX}" "${BINARY_DIR}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}"
  "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
run("${CMAKE_COMMAND}" --build "${BINARY_DIR}")
