# tempicor_resource_inputs(<script.rc> [<search dir>...])
#
# The files a resource script names (manifests, bitmaps, icons) are read by
# the resource compiler, unseen by the build. This makes them dependencies
# of the script in the calling directory, so that editing one rebuilds the
# programs there that compile it. A name is looked up beside the script,
# then in the search directories; one that is found nowhere stops the
# configuration. Editing the script itself configures again.
include_guard(GLOBAL)

function(tempicor_resource_inputs rc)
  get_filename_component(rc "${rc}" ABSOLUTE)
  get_filename_component(rc_dir "${rc}" DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}")
  file(STRINGS "${rc}" lines REGEX "\"[^\"]+\\.(manifest|bmp|ico)\"")
  set(inputs "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([^\"]+\\.(manifest|bmp|ico))\"" _ "${line}")
    set(name "${CMAKE_MATCH_1}")
    set(found "")
    foreach(dir IN ITEMS "${rc_dir}" ${ARGN})
      if(NOT found AND EXISTS "${dir}/${name}")
        set(found "${dir}/${name}")
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${rc} names ${name}, which is in none of: ${rc_dir} ${ARGN}")
    endif()
    list(APPEND inputs "${found}")
  endforeach()
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${inputs}")
endfunction()
