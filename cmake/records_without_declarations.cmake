# The records header (src/cli/records.hpp) holds each record and, after it,
# the definition of its `declare`, the help texts among them. Only the units
# that build the grammar, convert, render or write records back read those
# definitions; every other unit only needs the records. This module writes a
# copy of the header without the definitions, which those units read
# instead: a change to a help text leaves the copy as it was, so they are
# not compiled again.
#
# A definition is taken out in the form clang-format writes: from a line
#   consteval auto <Record>::declare(auto yav) {
# to the first line that is a closing brace alone, or that one line when it
# also ends the body. The copy keeps no other mention of `declare(` than the
# records' own `static consteval auto declare(auto yav);` and comments; any
# other (a definition inside its record, or one written another way) stops
# the configuration, naming its line.
#
# yav_records_without_declarations(<records header> <copy>) writes the copy
# when it differs from the file already there, so an unchanged copy keeps
# its time and its readers stay built. As a script:
#   cmake -DRECORDS=src/cli/records.hpp -DCOPY=<copy> -P cmake/records_without_declarations.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Alone, the script sets the policies a project would.
  cmake_minimum_required(VERSION 3.25)
endif()

function(yav_records_without_declarations records copy)
  get_filename_component(records "${records}" ABSOLUTE)
  file(READ "${records}" text)
  set(head "\nconsteval auto [A-Za-z0-9_]+::declare\\(auto yav\\) {")
  # Between newlines, so that the first and the last line are lines too. A
  # match takes the newline after it, which the next definition's head
  # begins with, so definitions in a row take more than one pass.
  set(kept "\n${text}\n")
  set(previous "")
  while(NOT kept STREQUAL previous)
    set(previous "${kept}")
    # A body on the definition's own line, or indented (or blank) lines up
    # to a closing brace at the start of a line.
    string(REGEX REPLACE "${head}[^\n]*}\n" "\n" kept "${kept}")
    string(REGEX REPLACE "${head}\n(( [^\n]*)?\n)*}\n" "\n" kept "${kept}")
  endwhile()
  string(SUBSTRING "${kept}" 1 -1 kept)
  if(text MATCHES "\n$")
    string(REGEX REPLACE "\n$" "" kept "${kept}")
  endif()

  # Only the records' own `static consteval auto declare(auto yav);` and
  # comments may still name it.
  string(REGEX REPLACE "\n *(static consteval auto declare\\(auto yav\\);|//[^\n]*)" "\n" scan "\n${kept}")
  if(scan MATCHES "\n([^\n]*declare\\([^\n]*)")
    set(left "${CMAKE_MATCH_1}")
    string(FIND "${text}" "${left}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    message(FATAL_ERROR "${records}:${line}: `${left}` defines `declare` where the copy without the declarations "
                        "cannot take it out: declare it in its record as `static consteval auto declare(auto yav);` "
                        "and define it after the record, from a line `consteval auto <Record>::declare(auto yav) {` "
                        "to a `}` alone on a line, its body indented (the form clang-format writes)")
  endif()
  # The copy shares the records' include guard; the mark after it tells
  # cli/declare.hpp that the definitions are missing.
  if(NOT kept MATCHES "(^|\n)(#define [A-Z0-9_]+\n)")
    message(FATAL_ERROR "${records}: no include guard: the copy without the declarations shares it")
  endif()
  string(FIND "${kept}" "${CMAKE_MATCH_2}" guard)
  string(LENGTH "${CMAKE_MATCH_2}" length)
  math(EXPR after "${guard} + ${length}")
  string(SUBSTRING "${kept}" 0 ${after} before)
  string(SUBSTRING "${kept}" ${after} -1 rest)
  get_filename_component(name "${records}" NAME)
  string(CONCAT kept "// Written by the build from ${name}, less the definitions of `declare`:\n"
                     "// edit that file.\n${before}#define YAV_CLI_RECORDS_WITHOUT_DECLARATIONS\n${rest}")

  set(old "")
  if(EXISTS "${copy}")
    file(READ "${copy}" old)
  endif()
  if(NOT old STREQUAL kept)
    file(WRITE "${copy}" "${kept}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  yav_records_without_declarations("${RECORDS}" "${COPY}")
endif()
