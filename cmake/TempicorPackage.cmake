# The package a host takes in: with find_package(Tempicor) from an install
# (cmake --install), or from a build tree through its TempicorConfig.cmake,
# or with add_subdirectory on the source tree. Hosts name Tempicor::<name>.
#
# Every library a host may link, directly or through another, is a target
# tempicor_<name> registered with tempicor_package_library(); the project
# prefix keeps the host's own target names free. A further library, a DLL
# included, needs only that call: its .dll goes to bin/, its import or
# static library to lib/, its HEADERS file set to include/Tempicor/.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TEMPICOR_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Tempicor")

# tempicor_package_library(<tempicor_name>): adds the alias Tempicor::<name>
# and, in the Windows build, installs and exports the target as <name>.
function(tempicor_package_library target)
  string(REGEX REPLACE "^tempicor_" "" name "${target}")
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Tempicor::${name} ALIAS ${target})
  if(NOT WIN32)
    return()
  endif()
  install(TARGETS ${target} EXPORT TempicorTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    OBJECTS DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Tempicor")
endfunction()

# Once every library is registered: the targets file, TempicorConfig.cmake
# and its version file, installed and in the build tree.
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
    DESTINATION "${TEMPICOR_INSTALL_CMAKEDIR}")
endfunction()
