# yav_argparse_documents(<program> GENERATOR <source>... [LIBRARIES <library>...]
#                        [OUTPUT <folder>] [INSTALL [COMPONENT <component>]])
#
# A program's manual pages, shell completions and Markdown reference,
# generated from its grammar as it builds. The sources make a generator,
# <program>_docgen, whose main calls yav::argparse::documents_main<Root>
# (linked with yav::argparse and LIBRARIES); the build runs it into OUTPUT
# (${CMAKE_CURRENT_BINARY_DIR}/<program>_documents unless given), as the
# target <program>_docs, part of `all`. With INSTALL, the pages go to
# man1 and each shell's script where that shell looks for it, as the
# generator's completions/shells.tsv says.
function(yav_argparse_documents program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INSTALL" "OUTPUT;COMPONENT" "GENERATOR;LIBRARIES")
  if(NOT arg_GENERATOR)
    message(FATAL_ERROR "yav_argparse_documents(${program}) needs GENERATOR and the generator's sources")
  endif()
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${program}_documents)
  endif()
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT runtime)
  endif()
  add_executable(${program}_docgen ${arg_GENERATOR})
  target_link_libraries(${program}_docgen PRIVATE yav::argparse ${arg_LIBRARIES})
  # The pages are as many as the grammar's commands; the list of scripts and
  # the reference stand for all that is written.
  set(written ${arg_OUTPUT}/completions/shells.tsv ${arg_OUTPUT}/reference.md)
  add_custom_command(
    OUTPUT ${written}
    COMMAND ${program}_docgen ${arg_OUTPUT}
    DEPENDS ${program}_docgen
    COMMENT "Generating the manual pages, shell completions and reference of ${program} from its grammar")
  add_custom_target(${program}_docs ALL DEPENDS ${written})
  if(NOT arg_INSTALL)
    return()
  endif()
  include(GNUInstallDirs)
  install(CODE "set(yav_completions \"${arg_OUTPUT}/completions\")
set(yav_datadir \"${CMAKE_INSTALL_DATADIR}\")" COMPONENT ${arg_COMPONENT})
  install(CODE [[
    if(NOT IS_ABSOLUTE "${yav_datadir}")
      set(yav_datadir "${CMAKE_INSTALL_PREFIX}/${yav_datadir}")
    endif()
    file(STRINGS "${yav_completions}/shells.tsv" yav_shells)
    foreach(yav_shell IN LISTS yav_shells)
      string(REPLACE "\t" ";" yav_fields "${yav_shell}")
      list(GET yav_fields 1 yav_file)
      list(GET yav_fields 2 yav_folder)
      list(GET yav_fields 3 yav_name)
      file(INSTALL "${yav_completions}/${yav_file}" DESTINATION "${yav_datadir}/${yav_folder}" RENAME "${yav_name}")
    endforeach()]] COMPONENT ${arg_COMPONENT})
  install(DIRECTORY ${arg_OUTPUT}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${arg_COMPONENT}
          FILES_MATCHING PATTERN "*.1")
endfunction()
