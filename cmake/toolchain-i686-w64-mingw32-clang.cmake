# The 32-bit cross build compiled by clang, for the warnings of a second
# compiler (scripts/clang-build.sh): clang's mingw target on the mingw-w64
# headers, with the C++ library and run-times of the mingw-w64 GCC.
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-w64-mingw32.cmake")

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${TEMPICOR_MINGW_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${TEMPICOR_MINGW_TARGET})

# The newest posix-thread GCC of the cross compiler.
file(GLOB _tempicor_gcc LIST_DIRECTORIES true /usr/lib/gcc/${TEMPICOR_MINGW_TARGET}/*-posix)
if(NOT _tempicor_gcc)
  message(FATAL_ERROR "No posix-thread GCC in /usr/lib/gcc/${TEMPICOR_MINGW_TARGET} (Debian package g++-mingw-w64-i686)")
endif()
list(SORT _tempicor_gcc COMPARE NATURAL ORDER DESCENDING)
list(GET _tempicor_gcc 0 _tempicor_gcc)
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr/${TEMPICOR_MINGW_TARGET}")
# GCC's library defines type_info's equality out of line; clang would
# inline a second definition.
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr/${TEMPICOR_MINGW_TARGET} -isystem ${_tempicor_gcc}/include/c++ \
-isystem ${_tempicor_gcc}/include/c++/${TEMPICOR_MINGW_TARGET} -D__GXX_TYPEINFO_EQUALITY_INLINE=0")
# -pthread: GCC's run-time keeps thread-local data through the thread
# library, which clang links only when asked. The linker's warnings are of
# the two compilers' type names meeting, not of this tree; the GCC build
# keeps them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${_tempicor_gcc} -pthread -Wl,--no-warnings")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
