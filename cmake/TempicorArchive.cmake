# The binary archive of tempicor.dll for one width: `cpack` in a Windows
# build folder writes Tempicor-<version>-win32.zip (or -win64) with what a
# program needs that links the DLL, whatever its compiler: the DLL, its GNU
# and MS import libraries and .def, TempicorWin32.h, the reference, the
# README and the licence. These are the install rules of the component
# "dll"; a full install holds them too.
include_guard(GLOBAL)

function(tempicor_install_dll_documents)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
    DESTINATION . COMPONENT dll)
  install(FILES "${PROJECT_SOURCE_DIR}/docs/reference.md" DESTINATION docs COMPONENT dll)
endfunction()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tempicor)
set(CPACK_PACKAGE_VENDOR "The Tempicor developers")
set(CPACK_PACKAGE_FILE_NAME "Tempicor-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};dll;/")
include(CPack)
