# Warnings, language dialect and linking for every target of this tree. The
# language level (cxx_std_20) is a usage requirement of the libraries, so a
# host gets it too; the Windows version is this tree's own choice, and a
# host's headers only need to reach the minimum framework/WindowsVersion.h
# checks.
include_guard(GLOBAL)

set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)

if(WIN32)
  # ANSI build: UNICODE stays undefined. Vista headers declare
  # DATETIMEPICKERINFO and the other newer common-control structures.
  add_compile_definitions(_WIN32_WINNT=0x0600 WINVER=0x0600 _WIN32_IE=0x0600)
  # No MinGW runtime DLLs next to the .exe: libstdc++, libgcc and
  # winpthread are linked in.
  add_link_options(-static)
  # This build's programs run in a Wine prefix of their own width;
  # scripts/wine-env.sh reads it from the cache.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TEMPICOR_WINEARCH win64 CACHE INTERNAL "Wine prefix architecture")
  else()
    set(TEMPICOR_WINEARCH win32 CACHE INTERNAL "Wine prefix architecture")
  endif()
endif()

option(TEMPICOR_SANITIZE "Build native code with AddressSanitizer and UBSan" OFF)
if(TEMPICOR_SANITIZE AND NOT WIN32)
  set(_tempicor_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${_tempicor_sanitize} -fno-omit-frame-pointer)
  add_link_options(${_tempicor_sanitize})
endif()
