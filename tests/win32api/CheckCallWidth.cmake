# cmake -DCOMPILER=... -DINCLUDE_DIR=... -DSOURCE=CallWidth.cpp -P CheckCallWidth.cmake
# Compiles SOURCE in the ANSI and the Unicode build, with texts of the width
# the call forms take (which must compile) and with one call given a text
# of the other width (which must not), and prints every case that went the
# other way.
foreach(var COMPILER INCLUDE_DIR SOURCE)
  if(NOT ${var})
    message(FATAL_ERROR "CheckCallWidth.cmake: ${var} is not set")
  endif()
endforeach()

# <build>|<text of the other width in>|<compiles>
set(cases
  "ANSI|none|yes"
  "ANSI|ISVALIDDATESTRING|no"
  "ANSI|SETVALIDCHARS|no"
  "UNICODE|none|yes"
  "UNICODE|ISVALIDDATESTRING|no"
  "UNICODE|SETVALIDCHARS|no")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 build)
  list(GET fields 1 call)
  list(GET fields 2 want)
  set(flags -fsyntax-only "-I${INCLUDE_DIR}")
  if(build STREQUAL "UNICODE")
    list(APPEND flags -DUNICODE -D_UNICODE)
  endif()
  if(NOT call STREQUAL "none")
    list(APPEND flags -DTEMPICOR_OTHER_WIDTH_IN_${call})
  endif()
  execute_process(COMMAND "${COMPILER}" ${flags} "${SOURCE}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    set(got yes)
  else()
    set(got no)
  endif()
  if(NOT got STREQUAL want)
    string(APPEND failures "\n  ${build}, other width in ${call}: compiles ${got}, want ${want}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "call forms of the wrong width:${failures}")
endif()
