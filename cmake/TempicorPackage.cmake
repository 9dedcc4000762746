# The package a host takes in: with find_package(Tempicor) from an install
# (cmake --install), or from a build tree through its TempicorConfig.cmake,
# or with add_subdirectory on the source tree. Hosts name Tempicor::<name>.
#
# Every library a host may link, directly or through another, is a target
# tempicor_<name> registered with tempicor_package_library(); the project
# prefix keeps the host's own target names free. A further library, a DLL
# included, needs only that call: its .dll goes to bin/, its import or
# static library to lib/, its headers to include/Tempicor/.
#
# A host puts only include/ on its path and writes #include <Tempicor/...>:
# our headers' plain names (String.h, Object.h) stay out of its way. The
# build tree offers the same form through forwarding headers in
# <build>/include/Tempicor.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TEMPICOR_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Tempicor")
set(TEMPICOR_FORWARDING_INCLUDEDIR "${PROJECT_BINARY_DIR}/include")

# tempicor_package_library(<tempicor_name> [INTERNAL] [COMPONENT <component>]
#                          [HEADERS <files...>]):
# adds the alias Tempicor::<name> and, in the Windows build, installs and
# exports the target, as <name>, or as internal_<name> when it is only a
# library that the host's libraries are built on. HEADERS are the headers
# a host includes, from the calling directory; they go to include/Tempicor.
# COMPONENT names the install component (cmake/TempicorArchive.cmake).
function(tempicor_package_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERNAL" "COMPONENT" "HEADERS")
  string(REGEX REPLACE "^tempicor_" "" name "${target}")
  add_library(Tempicor::${name} ALIAS ${target})
  if(arg_INTERNAL)
    set(name internal_${name})
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  if(arg_HEADERS)
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
      $<BUILD_INTERFACE:${TEMPICOR_FORWARDING_INCLUDEDIR}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    foreach(header IN LISTS arg_HEADERS)
      get_filename_component(header_name "${header}" NAME)
      file(CONFIGURE OUTPUT "${TEMPICOR_FORWARDING_INCLUDEDIR}/Tempicor/${header_name}"
        CONTENT "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
    endforeach()
  endif()
  if(NOT WIN32)
    return()
  endif()
  set(component)
  if(arg_COMPONENT)
    set(component COMPONENT ${arg_COMPONENT})
  endif()
  install(TARGETS ${target} EXPORT TempicorTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${component}
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${component}
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" ${component}
    OBJECTS DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${component})
  install(FILES ${arg_HEADERS} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Tempicor" ${component})
endfunction()

# Once every library is registered: the targets file, TempicorConfig.cmake
# and its version file, installed and in the build tree, with the toolchain
# file of this width for the host's own build.
function(tempicor_install_package)
  if(NOT WIN32)
    return()
  endif()
  install(EXPORT TempicorTargets NAMESPACE Tempicor::
    DESTINATION "${TEMPICOR_INSTALL_CMAKEDIR}")
  export(EXPORT TempicorTargets NAMESPACE Tempicor::
    FILE "${PROJECT_BINARY_DIR}/TempicorTargets.cmake")

  configure_package_config_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TempicorConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/TempicorConfig.cmake"
    INSTALL_DESTINATION "${TEMPICOR_INSTALL_CMAKEDIR}")
  # The version file also refuses a package built for the other pointer size.
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/TempicorConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
  install(FILES
    "${PROJECT_BINARY_DIR}/TempicorConfig.cmake"
    "${PROJECT_BINARY_DIR}/TempicorConfigVersion.cmake"
    "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/toolchain-${TEMPICOR_MINGW_TARGET}.cmake"
    "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/toolchain-mingw-w64.cmake"
    DESTINATION "${TEMPICOR_INSTALL_CMAKEDIR}")
endfunction()
