# cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DC_COMPILER=...
#       -DCLANG=... -DLLD_LINK=... -DDLLTOOL=... -DMACHINE=i386|i386:x86-64
#       -DVERSION=<major.minor.patch> -P ArchiveConsumer.cmake
# Makes the binary archive of the build tree BUILD_DIR with cpack, unpacks
# it into an empty folder and checks that it holds what it should. Then,
# with that folder alone for the DLL, its libraries and header, builds two
# C programs of SOURCE_DIR: UnicodeHost.c with the MinGW compiler against
# libtempicor.dll.a, and MsLinkHost.c for the MSVC target, linked by
# lld-link against tempicor.lib (with /SAFESEH in 32 bits); each goes to a
# folder of its own under WORK_DIR with tempicor.dll copied beside it.
include("${CMAKE_CURRENT_LIST_DIR}/ScriptSupport.cmake")
tempicor_require(ArchiveConsumer.cmake BUILD_DIR WORK_DIR SOURCE_DIR C_COMPILER CLANG LLD_LINK DLLTOOL MACHINE VERSION)

if(MACHINE STREQUAL "i386")
  set(width win32)
  set(msvc_target i686-pc-windows-msvc)
  set(safeseh /safeseh)
else()
  set(width win64)
  set(msvc_target x86_64-pc-windows-msvc)
  set(safeseh)
endif()
set(name Tempicor-${VERSION}-${width})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked" "${WORK_DIR}/mingw" "${WORK_DIR}/msvc")
run(cpack -G ZIP --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/cpack")
run("${CMAKE_COMMAND}" -E chdir "${WORK_DIR}/unpacked" "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/cpack/${name}.zip")

set(root "${WORK_DIR}/unpacked/${name}")
file(GLOB_RECURSE contents RELATIVE "${root}" "${root}/*")
list(SORT contents)
set(expected LICENSE README.md bin/tempicor.dll docs/reference.md include/Tempicor/TempicorWin32.h
  lib/libtempicor.dll.a lib/tempicor.def lib/tempicor.lib)
if(NOT contents STREQUAL expected)
  message(FATAL_ERROR "${name}.zip holds\n  ${contents}\nwant\n  ${expected}")
endif()
message(STATUS "${name}.zip holds ${contents}")

run("${C_COMPILER}" -std=c11 -Wall -Wextra -Wpedantic -Werror -DUNICODE -D_UNICODE "-I${root}/include"
  "${SOURCE_DIR}/UnicodeHost.c" "${root}/lib/libtempicor.dll.a" -static -o "${WORK_DIR}/mingw/unicode_host.exe")

# The system's import libraries, from the few functions the program calls;
# 64-bit names carry no argument size.
set(libs)
foreach(dll Kernel32 User32)
  file(READ "${SOURCE_DIR}/MsLinkHost${dll}.def" def)
  if(NOT MACHINE STREQUAL "i386")
    string(REGEX REPLACE "@[0-9]+" "" def "${def}")
  endif()
  file(WRITE "${WORK_DIR}/msvc/${dll}.def" "${def}")
  run("${DLLTOOL}" -m ${MACHINE} -k -d "${WORK_DIR}/msvc/${dll}.def" -l "${WORK_DIR}/msvc/${dll}.lib")
  list(APPEND libs "${WORK_DIR}/msvc/${dll}.lib")
endforeach()
string(REPLACE "." ";" version_parts "${VERSION}")
list(GET version_parts 0 major)
list(GET version_parts 1 minor)
list(GET version_parts 2 patch)
run("${CLANG}" --target=${msvc_target} -std=c11 -Wall -Wextra -Wpedantic -Werror
  -DTEMPICOR_VERSION_MAJOR=${major} -DTEMPICOR_VERSION_MINOR=${minor} -DTEMPICOR_VERSION_PATCH=${patch}
  -c "${SOURCE_DIR}/MsLinkHost.c" -o "${WORK_DIR}/msvc/MsLinkHost.obj")
run("${LLD_LINK}" /nologo ${safeseh} /subsystem:windows /entry:MsLinkHostStart /nodefaultlib
  "/out:${WORK_DIR}/msvc/ms_link_host.exe" "${WORK_DIR}/msvc/MsLinkHost.obj" "${root}/lib/tempicor.lib" ${libs})

foreach(dir mingw msvc)
  file(COPY "${root}/bin/tempicor.dll" DESTINATION "${WORK_DIR}/${dir}")
endforeach()
