# cmake -DMACROS=<compiler -dM output> -DOUTPUT=<file> -P ListMessages.cmake
# Writes one table entry { "NAME", NAME } per object-like WM_*, EM_*, DTM_*
# or CCM_* macro that has a value.
file(STRINGS "${MACROS}" lines REGEX "^#define (WM|EM|DTM|CCM)_[A-Za-z0-9_]+ ")
set(entries "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^#define ([A-Za-z0-9_]+) (.+)$" _ "${line}")
  string(STRIP "${CMAKE_MATCH_2}" value)
  if(NOT value STREQUAL "")
    string(APPEND entries "{\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_1}},\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${entries}")
