# The part of the mingw-w64 cross builds that the 32-bit and the 64-bit
# toolchain files share; they set TEMPICOR_MINGW_TARGET (the compilers'
# triplet) and CMAKE_SYSTEM_PROCESSOR, then include this file. The posix
# thread model is needed because GoogleTest uses std::mutex.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TEMPICOR_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TEMPICOR_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TEMPICOR_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TEMPICOR_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages are looked for in the cross root first, then where CMAKE_PREFIX_PATH
# says (an installed Tempicor, for instance).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# In the source tree, CTest runs the .exe tests through Wine. The copy
# installed with the package is for a host's own build and sets no runner.
get_filename_component(_tempicor_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(EXISTS "${_tempicor_root}/scripts/wine-run.sh")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${_tempicor_root}/scripts/wine-run.sh")
endif()
