# SPDX-License-Identifier: MIT
# kalviron_add_help_file(TARGET <program> SOURCE <file.txt> OUTPUT <NAME.HLP>
#                        [DATA_FOLDER <name>] [COMPONENT <component>] [NO_INSTALL])
#
# The help file of a program: the help compiler, kalviron::helpc, compiles the source SOURCE
# (UTF-8, relative to the calling folder) into OUTPUT at build time, whenever the source
# changes, beside the executable of TARGET, where the program finds it in its build tree, and
# before TARGET is built. It is installed into the program's data folder,
# share/<DATA_FOLDER>/ (DATA_FOLDER is the program's name unless given; COMPONENT, when given,
# is the install component), where InstalledHelpSearch("<DATA_FOLDER>") finds it from the
# installed bin/. NO_INSTALL: a program that is not installed either.
#
# The same function serves this project's own programs and those built on the installed
# package: the package's config file and the top-level CMakeLists.txt include it.
function(kalviron_add_help_file)
  cmake_parse_arguments(ARG "NO_INSTALL" "TARGET;SOURCE;OUTPUT;DATA_FOLDER;COMPONENT" "" ${ARGN})
  foreach(required TARGET SOURCE OUTPUT)
    if(NOT ARG_${required})
      message(FATAL_ERROR "kalviron_add_help_file: ${required} is missing")
    endif()
  endforeach()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kalviron_add_help_file: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${ARG_TARGET})
    message(FATAL_ERROR "kalviron_add_help_file: ${ARG_TARGET} is no target (make it first)")
  endif()
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})

  # The executable's folder, as CMake makes it: its own output folder or that of its directory,
  # with a folder per configuration under a multi-configuration generator.
  get_target_property(folder ${ARG_TARGET} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    get_target_property(folder ${ARG_TARGET} BINARY_DIR)
  endif()
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config AND NOT folder MATCHES "\\$<")
    string(APPEND folder "/$<CONFIG>")
  endif()
  set(output ${folder}/${ARG_OUTPUT})

  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND kalviron::helpc ${source} ${output}
    DEPENDS kalviron::helpc ${source}
    COMMENT "Compiling the help file ${ARG_OUTPUT}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${ARG_TARGET}_${ARG_OUTPUT}" help_target)
  add_custom_target(${help_target} ALL DEPENDS ${output})
  add_dependencies(${ARG_TARGET} ${help_target})

  if(ARG_NO_INSTALL)
    return()
  endif()
  if(NOT ARG_DATA_FOLDER)
    get_target_property(ARG_DATA_FOLDER ${ARG_TARGET} OUTPUT_NAME)
    if(NOT ARG_DATA_FOLDER)
      set(ARG_DATA_FOLDER ${ARG_TARGET})
    endif()
  endif()
  if(NOT DEFINED CMAKE_INSTALL_DATADIR)
    include(GNUInstallDirs)
  endif()
  set(component)
  if(ARG_COMPONENT)
    set(component COMPONENT ${ARG_COMPONENT})
  endif()
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/${ARG_DATA_FOLDER} ${component})
endfunction()
