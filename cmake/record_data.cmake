# The records header (src/cli/records.hpp) holds each record and, after it,
# the definition of its `declare`, the help texts among them. Only the units
# that build the grammar, convert, render or write records back read those
# definitions; every other unit only needs the records. This module writes a
# copy of the header without the definitions, which those units read
# instead: a change to a help text leaves the copy as it was, so they are
# not compiled again.
#
# A definition is taken out as clang-format writes it: from a line
#   consteval auto <Record>::declare(auto yav) {
# to the first line that is a closing brace alone, or that one line when it
# also ends the body. The copy must keep no definition of a `declare`; one
# written otherwise stops the configuration, naming its line.
#
# yav_record_data(<records header> <copy>) writes the copy when it differs
# from the file already there, so an unchanged copy keeps its time and its
# readers stay built. As a script:
#   cmake -DRECORDS=src/cli/records.hpp -DCOPY=<copy> -P cmake/record_data.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # Alone, the script sets the policies a project would.
  cmake_minimum_required(VERSION 3.25)
endif()

function(yav_record_data records copy)
  get_filename_component(records "${records}" ABSOLUTE)
  file(READ "${records}" text)
  set(head "\nconsteval auto [A-Za-z0-9_]+::declare\\(auto yav\\) {")
  # A body on the definition's own line, or indented lines (or blank ones)
  # up to a closing brace at the start of a line.
  # Between newlines, so that the first and the last line are lines too.
  string(REGEX REPLACE "${head}[^\n]*}\n" "\n" kept "\n${text}\n")
  string(REGEX REPLACE "${head}\n(( [^\n]*)?\n)*}\n" "\n" kept "${kept}")
  string(SUBSTRING "${kept}" 1 -1 kept)
  if(text MATCHES "\n$")
    string(REGEX REPLACE "\n$" "" kept "${kept}")
  endif()

  if(kept MATCHES "(^|\n)([^\n]*::declare\\([^\n]*)")
    set(left "${CMAKE_MATCH_2}")
    string(FIND "${text}" "${left}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    message(FATAL_ERROR "${records}:${line}: `${left}` is a definition of `declare` the copy without them "
                        "cannot take out: begin it at the start of a line with "
                        "`consteval auto <Record>::declare(auto yav) {`, indent its body and end it with `}` "
                        "alone on a line (clang-format writes it so)")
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
  yav_record_data("${RECORDS}" "${COPY}")
endif()
