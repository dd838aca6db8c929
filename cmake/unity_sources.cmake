# A library's unity file (src/<library>/unity.cpp) is its list of sources: one
# line `#include "yav/<library>/<source>.cpp"` per source of its folder
# (include/yav is a link to src). The release build compiles the unity file,
# a build of each source alone compiles what it lists, so both must agree with
# the folder: a faulty line, a source listed twice or one left out stops the
# configuration, naming the file and the line or source at fault.
#
# yav_unity_sources(<unity file> <variable>) sets <variable> to the sources'
# full paths, in the file's order.
#
# As a script it prints them, one a line:
#   cmake -DUNITY=src/cli/unity.cpp -P cmake/unity_sources.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Alone, the script sets the policies a project would.
  cmake_minimum_required(VERSION 3.25)
endif()

function(yav_unity_sources unity variable)
  get_filename_component(unity "${unity}" ABSOLUTE)
  get_filename_component(folder "${unity}" DIRECTORY)
  get_filename_component(library "${folder}" NAME)
  # Every line the preprocessor reads as an include, however spaced.
  file(STRINGS "${unity}" lines REGEX "^[ \t]*#[ \t]*include")
  set(sources "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^#include \"yav/${library}/([A-Za-z0-9_]+\\.cpp)\"$")
      message(FATAL_ERROR "${unity}: `${line}` is not a source of ${library}: "
                          "write #include \"yav/${library}/<source>.cpp\", alone on its line")
    endif()
    set(source "${folder}/${CMAKE_MATCH_1}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "${unity}: `${line}` names a source that does not exist")
    endif()
    if(source IN_LIST sources)
      message(FATAL_ERROR "${unity}: `${line}` lists a source twice")
    endif()
    list(APPEND sources "${source}")
  endforeach()
  # In a project, a source added later makes the next build configure again.
  set(watch CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(watch "")
  endif()
  file(GLOB present ${watch} "${folder}/*.cpp")
  list(REMOVE_ITEM present "${unity}")
  if(sources)
    list(REMOVE_ITEM present ${sources})
  endif()
  if(present)
    list(GET present 0 unlisted)
    get_filename_component(unlisted "${unlisted}" NAME)
    message(FATAL_ERROR "${unity}: ${unlisted} is a source of ${library} it does not list: "
                        "add #include \"yav/${library}/${unlisted}\"")
  endif()
  set(${variable} "${sources}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  yav_unity_sources("${UNITY}" sources)
  foreach(source IN LISTS sources)
    message(STATUS "${source}")
  endforeach()
endif()
