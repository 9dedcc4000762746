# GoogleTest and tempicor_add_test().
#
# tempicor_add_test(NAME <name> SOURCES <files...>
#                   [LIBRARIES <libs...>] [ENVIRONMENT <k=v...>]
#                   [NATIVE] [WINDOWS] [OWN_MAIN] [NO_MANIFEST]
#                   [WINDOWS_VERSION <winxp|win7|...>])
#
# WINDOWS (the default): built by the cross build and run under Wine, with
# the common-controls 6 test manifest embedded unless NO_MANIFEST is given.
# NATIVE: built by the host build, registered as <name>_native.
# OWN_MAIN: the test brings its own main(); gtest_main is not linked.
# WINDOWS_VERSION: the version Wine reports to this .exe (GetVersionExA);
# winxp also defines TEMPICOR_THEMED_BEFORE_VISTA, so that a source shared
# with the other looks knows it runs in the themed look before Vista.
include_guard(GLOBAL)
include(TempicorResources)

enable_testing()

# An installed GoogleTest of this build's platform first (a cross build
# looks only in its own root: the host's is for Linux), else its sources.
block()
  if(CMAKE_CROSSCOMPILING)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  endif()
  find_package(GTest QUIET)
  set(TEMPICOR_GTEST_FOUND ${GTest_FOUND} PARENT_SCOPE)
endblock()
if(NOT TEMPICOR_GTEST_FOUND)
  set(TEMPICOR_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS "${TEMPICOR_GOOGLETEST_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest package, and no GoogleTest sources in ${TEMPICOR_GOOGLETEST_DIR} "
      "(Debian package googletest); set GTest_DIR or TEMPICOR_GOOGLETEST_DIR, or TEMPICOR_BUILD_TESTS=OFF")
  endif()
  # GoogleTest's own cmake_minimum_required would otherwise let option()
  # override the settings below.
  set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
  set(INSTALL_GTEST OFF)
  if(WIN32)
    set(gtest_disable_pthreads ON)
  endif()
  add_subdirectory("${TEMPICOR_GOOGLETEST_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()

get_filename_component(_tempicor_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(TEMPICOR_SCRIPTS_DIR "${_tempicor_root}/scripts")
set(TEMPICOR_TEST_MANIFEST_RC "${_tempicor_root}/tests/support/manifest.rc")
# All Windows tests share this prefix; scripts/wine-env.sh derives the same path.
set(TEMPICOR_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")

function(tempicor_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg
    "NATIVE;WINDOWS;OWN_MAIN;NO_MANIFEST" "NAME;WINDOWS_VERSION" "SOURCES;LIBRARIES;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tempicor_add_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "tempicor_add_test: NAME and SOURCES are required")
  endif()
  if(NOT arg_NATIVE AND NOT arg_WINDOWS)
    set(arg_WINDOWS ON)
  endif()
  if((WIN32 AND NOT arg_WINDOWS) OR (NOT WIN32 AND NOT arg_NATIVE))
    return()
  endif()

  add_executable(${arg_NAME} ${arg_SOURCES})
  target_compile_features(${arg_NAME} PRIVATE cxx_std_20)
  if(arg_OWN_MAIN)
    target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBRARIES} GTest::gtest)
  else()
    target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  endif()

  if(NOT WIN32)
    set(environment UBSAN_OPTIONS=print_stacktrace=1 ${arg_ENVIRONMENT})
    add_test(NAME ${arg_NAME}_native COMMAND ${arg_NAME})
    set_tests_properties(${arg_NAME}_native PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "${environment}")
    return()
  endif()

  if(NOT arg_NO_MANIFEST)
    target_sources(${arg_NAME} PRIVATE "${TEMPICOR_TEST_MANIFEST_RC}")
    tempicor_resource_inputs("${TEMPICOR_TEST_MANIFEST_RC}")
  endif()
  if(arg_WINDOWS_VERSION)
    set_property(GLOBAL APPEND PROPERTY TEMPICOR_APP_VERSIONS "${arg_NAME}.exe=${arg_WINDOWS_VERSION}")
  endif()
  if(arg_WINDOWS_VERSION STREQUAL "winxp")
    target_compile_definitions(${arg_NAME} PRIVATE TEMPICOR_THEMED_BEFORE_VISTA)
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_NAME})
  tempicor_run_under_wine(${arg_NAME} ${arg_ENVIRONMENT})
endfunction()

# tempicor_run_under_wine(<test> [<k=v>...]): the test runs in the build's
# Wine prefix on the test display, with the given environment.
function(tempicor_run_under_wine test)
  # One display and one prefix: Windows tests run one at a time.
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
  set_tests_properties(${test} PROPERTIES
    TIMEOUT 120
    RESOURCE_LOCK wine_display
    ENVIRONMENT "TEMPICOR_WINEPREFIX=${TEMPICOR_WINEPREFIX};${ARGN}")
endfunction()

# Runs once all tests are declared: prepares the prefix and writes the
# per-exe Windows versions into it before any Windows test starts.
function(_tempicor_add_wine_prefix_setup)
  get_property(versions GLOBAL PROPERTY TEMPICOR_APP_VERSIONS)
  add_test(NAME wine_prefix_setup COMMAND "${TEMPICOR_SCRIPTS_DIR}/wine-prefix.sh" --app-versions ${versions})
  set_tests_properties(wine_prefix_setup PROPERTIES
    FIXTURES_SETUP wine_prefix
    RESOURCE_LOCK wine_display
    ENVIRONMENT "TEMPICOR_WINEPREFIX=${TEMPICOR_WINEPREFIX}")
endfunction()

# The cross build's ctest also runs the native build's tests, so one run
# ends in one summary.
function(_tempicor_include_native_tests)
  set(file "${CMAKE_BINARY_DIR}/NativeTests.cmake")
  file(WRITE "${file}" "subdirs(\"${TEMPICOR_NATIVE_BUILD_DIR}\")\n")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

if(WIN32)
  cmake_language(DEFER CALL _tempicor_add_wine_prefix_setup)
  set(TEMPICOR_NATIVE_BUILD_DIR "" CACHE PATH "Native build whose tests this build's ctest runs too")
  if(TEMPICOR_NATIVE_BUILD_DIR)
    _tempicor_include_native_tests()
  endif()
endif()

# tempicor_add_test_run(NAME <name> OF <windows program> [ARGS <args...>]
#                       [ENVIRONMENT <k=v...>])
# Runs a Windows program (a test's, or another) once more as a test, with
# these arguments and variables added to the test's own.
function(tempicor_add_test_run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;OF" "ARGS;ENVIRONMENT")
  if(NOT TARGET ${arg_OF})
    return()
  endif()
  get_test_property(${arg_OF} ENVIRONMENT environment)
  if(NOT environment)
    set(environment TEMPICOR_WINEPREFIX=${TEMPICOR_WINEPREFIX})
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${arg_OF} ${arg_ARGS})
  set_tests_properties(${arg_NAME} PROPERTIES
    TIMEOUT 120
    FIXTURES_REQUIRED wine_prefix
    RESOURCE_LOCK wine_display
    ENVIRONMENT "${environment};${arg_ENVIRONMENT}")
endfunction()
