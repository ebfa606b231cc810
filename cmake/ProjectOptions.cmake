# SPDX-License-Identifier: MIT
# One place for the compile options of every target of the project.
function(kalviron_target_options target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual)
  if(KALVIRON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(KALVIRON_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
  else()
    kalviron_hardening(${target} ${type})
  endif()
endfunction()

# The hardening every distribution asks of its programs, whoever builds them: stack protector,
# stack clash and control-flow protection, fortified C library calls (where the optimiser can see
# the sizes, so not in Debug; left to the caller's flags when they name it), read-only
# relocations bound at start. PIE comes from CMAKE_POSITION_INDEPENDENT_CODE.
function(kalviron_hardening target type)
  target_compile_options(${target} PRIVATE -fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|amd64|i.86")
    target_compile_options(${target} PRIVATE -fcf-protection)
  endif()
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now LINKER:--as-needed)
  endif()
endfunction()

# The folders of src/ in the order of their layers, lowest first (src/layers.txt: the framework's
# sub-folders are one folder here), into `out`.
function(kalviron_layer_folders out)
  set(list_file ${PROJECT_SOURCE_DIR}/src/layers.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines REGEX "^[^#]")
  set(folders)
  foreach(line ${lines})
    string(REGEX REPLACE "^([^ /]+).*" "\\1" folder "${line}")
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Every .cpp of the named sub-folders of the calling folder (. for the folder itself), into `out`;
# main.cpp is an executable's (kalviron_executable), never part of a library or of the tests.
function(kalviron_sources out)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(REMOVE_ITEM dir_sources ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/main.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The target the installed package holds for the library or link `target` of this build, as the
# exported libraries link each other: the same target unless a shared build made a shared one.
function(kalviron_package_target out target)
  set(result ${target})
  if(TARGET ${target})
    get_target_property(package_target ${target} KALVIRON_PACKAGE_TARGET)
    if(package_target)
      set(result ${package_target})
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A library made of every .cpp but main.cpp in the calling folder, or in the sub-folders named
# by DIRS and INTERNAL_DIRS (built in, their headers never installed); header-only while it has
# none. DEPS go with it to whatever links it, PRIVATE_DEPS only build it (and are linked after
# it: their headers are none of its users' business). INTERNAL_HEADERS (paths from the calling
# folder) are the headers of DIRS that serve the library's own sources and the programs, not
# its users: they are not installed and not in the reference. HIDDEN_SOURCES (paths from the
# calling folder) are compiled with hidden visibility, so that a shared library does not export
# their names: the sources of such headers whose names no other library of the package calls.
#
# `name` is always a static library: the programs, the tests and the demos link our own code
# statically in every build. With EXPORT <export> it is also a library of the package,
# libkalviron-<export>, installed for other programs as kalviron::<export> (and the old
# Kalviron::<export>): its objects are position-independent, so a consumer may put them into a
# shared library of its own, and with BUILD_SHARED_LIBS a shared library is made of the same
# objects, libkalviron-<export>.so.<ABI version>, exporting the public names alone
# (cmake/exported-symbols.map); see kalviron_install_library.
function(kalviron_library name)
  cmake_parse_arguments(ARG "" "EXPORT"
                        "DEPS;PRIVATE_DEPS;DIRS;INTERNAL_DIRS;INTERNAL_HEADERS;HIDDEN_SOURCES" ${ARGN})
  kalviron_hide_sources(${ARG_HIDDEN_SOURCES})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  kalviron_sources(sources ${ARG_DIRS} ${ARG_INTERNAL_DIRS})
  set(includes $<BUILD_INTERFACE:${KALVIRON_INCLUDE_ROOT}>
               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(NOT sources)
    if(ARG_PRIVATE_DEPS)
      message(FATAL_ERROR "${name}: a header-only library has no PRIVATE_DEPS")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_features(${name} INTERFACE cxx_std_20)
  elseif(NOT ARG_EXPORT)
    add_library(${name} STATIC ${sources})
    kalviron_library_usage(${name} "${includes}" "${ARG_DEPS}" "${ARG_PRIVATE_DEPS}")
    kalviron_target_options(${name})
  else()
    # Compiled once, for the static library and, in a shared build, the shared one.
    add_library(${name}_objects OBJECT ${sources})
    set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
    kalviron_library_usage(${name}_objects "${includes}" "${ARG_DEPS}" "${ARG_PRIVATE_DEPS}")
    kalviron_target_options(${name}_objects)
    add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
    kalviron_library_usage(${name} "${includes}" "${ARG_DEPS}" "${ARG_PRIVATE_DEPS}")
    if(BUILD_SHARED_LIBS)
      set(package_target kalviron-${ARG_EXPORT}_shared)
      set(package_deps)
      foreach(dep ${ARG_DEPS})
        kalviron_package_target(dep ${dep})
        list(APPEND package_deps ${dep})
      endforeach()
      set(package_private_deps)
      foreach(dep ${ARG_PRIVATE_DEPS})
        kalviron_package_target(dep ${dep})
        list(APPEND package_private_deps ${dep})
      endforeach()
      add_library(${package_target} SHARED $<TARGET_OBJECTS:${name}_objects>)
      kalviron_library_usage(${package_target} "${includes}" "${package_deps}"
                             "${package_private_deps}")
      # Installed, each finds the others beside itself, wherever the tree was put (a system
      # package drops that with CMAKE_SKIP_INSTALL_RPATH). The file is named by the ABI version
      # and then the release (.so.2.1.20 behind the SONAME .so.2), so that its name says which
      # SONAME it answers to.
      set_target_properties(${package_target} PROPERTIES
        VERSION ${KALVIRON_ABI_VERSION}.${PROJECT_VERSION} SOVERSION ${KALVIRON_ABI_VERSION}
        LINK_DEPENDS ${KALVIRON_EXPORTED_SYMBOLS} INSTALL_RPATH "$ORIGIN")
      target_link_options(${package_target} PRIVATE
        -Wl,--version-script=${KALVIRON_EXPORTED_SYMBOLS} -Wl,--no-undefined)
      kalviron_target_options(${package_target})
      set_target_properties(${name} PROPERTIES KALVIRON_PACKAGE_TARGET ${package_target})
    else()
      set(package_target ${name})
    endif()
    set_target_properties(${package_target} PROPERTIES OUTPUT_NAME kalviron-${ARG_EXPORT})
    kalviron_install_library(${package_target} ${ARG_EXPORT} DIRS ${ARG_DIRS}
                             INTERNAL_DIRS ${ARG_INTERNAL_DIRS} INTERNAL_HEADERS ${ARG_INTERNAL_HEADERS})
  endif()
endfunction()

# Compiles the sources named (paths from the calling folder) with hidden visibility, and lists
# them in the global property KALVIRON_HIDDEN_SOURCES for scripts/check-package.
function(kalviron_hide_sources)
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "no source ${source} to hide")
    endif()
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS
                 -fvisibility=hidden -fvisibility-inlines-hidden)
    set_property(GLOBAL APPEND PROPERTY KALVIRON_HIDDEN_SOURCES ${source})
  endforeach()
endfunction()

# The include folder, C++ standard and libraries of a library of SOURCES.
function(kalviron_library_usage target includes deps private_deps)
  target_include_directories(${target} PUBLIC ${includes})
  target_link_libraries(${target} PUBLIC ${deps} PRIVATE ${private_deps})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# Strips the debug information from the installed file of `target` in `destination` (component
# "development"): what other programs link or run carries none of ours, so their binaries are
# as small as their own build type makes them. KALVIRON_INSTALL_DEBUG_INFO keeps it, set when
# configuring or when installing (cmake -DKALVIRON_INSTALL_DEBUG_INFO=ON -P cmake_install.cmake).
function(kalviron_install_strip_debug target destination)
  if(NOT CMAKE_STRIP)
    return()
  endif()
  set(file "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "
    if(NOT DEFINED KALVIRON_INSTALL_DEBUG_INFO)
      set(KALVIRON_INSTALL_DEBUG_INFO ${KALVIRON_INSTALL_DEBUG_INFO})
    endif()
    if(NOT KALVIRON_INSTALL_DEBUG_INFO)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT development)
endfunction()

# Installs a library of the package for other programs (component "development"): its file, its
# headers under include/kalviron/ in the folders they have under src/ (so they include each other
# as <kalviron/...> there as they do here), and its target in the package as
# kalviron::<export_name>, the name it also has in this build (with the old Kalviron:: one).
# Its installed headers are added to the global property KALVIRON_PUBLIC_HEADERS (the reference
# documents those), the others, as included, to KALVIRON_INTERNAL_HEADERS.
function(kalviron_install_library name export_name)
  cmake_parse_arguments(ARG "" "" "DIRS;INTERNAL_DIRS;INTERNAL_HEADERS" ${ARGN})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  add_library(kalviron::${export_name} ALIAS ${name})
  add_library(Kalviron::${export_name} ALIAS ${name})
  install(TARGETS ${name} EXPORT kalviron-targets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
                  NAMELINK_COMPONENT development)
  kalviron_install_strip_debug(${name} ${CMAKE_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY KALVIRON_PACKAGE_LIBRARIES ${export_name})
  set(internal)
  foreach(header ${ARG_INTERNAL_HEADERS})
    set(header ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "${name}: no internal header ${header}")
    endif()
    list(APPEND internal ${header})
  endforeach()
  foreach(dir ${ARG_DIRS} ${ARG_INTERNAL_DIRS})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    foreach(header ${headers})
      cmake_path(NORMAL_PATH header)
      file(RELATIVE_PATH included ${KALVIRON_INCLUDE_ROOT} ${header})
      if(header IN_LIST internal OR dir IN_LIST ARG_INTERNAL_DIRS)
        set_property(GLOBAL APPEND PROPERTY KALVIRON_INTERNAL_HEADERS ${included})
        continue()
      endif()
      get_filename_component(folder ${included} DIRECTORY)
      install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
              COMPONENT development)
      set_property(GLOBAL APPEND PROPERTY KALVIRON_PUBLIC_HEADERS ${header})
    endforeach()
  endforeach()
  # Its umbrella header, <kalviron/<export_name>.h>, includes all of the above.
  set(umbrella ${KALVIRON_INCLUDE_ROOT}/kalviron/${export_name}.h)
  if(NOT EXISTS ${umbrella})
    message(FATAL_ERROR "${name}: no umbrella header ${umbrella}")
  endif()
  install(FILES ${umbrella} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kalviron COMPONENT development)
  set_property(GLOBAL APPEND PROPERTY KALVIRON_PUBLIC_HEADERS ${umbrella})
endfunction()

# An executable of SOURCES (main.cpp of the calling folder if none are named) on the libraries
# DEPS. SHIPPED: a program of the package, installed into bin/ (component "runtime"): a hardened
# dynamic PIE, so that a fix in the C library or in curses reaches it; with KALVIRON_STATIC a
# static PIE, for a system without those libraries (an initramfs, a rescue system).
function(kalviron_executable name)
  cmake_parse_arguments(ARG "SHIPPED" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES main.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  kalviron_target_options(${name})
  if(ARG_SHIPPED)
    if(KALVIRON_STATIC)
      # Last on the line: the -pie that CMake puts among the options would undo it.
      target_link_libraries(${name} PRIVATE -static-pie)
    endif()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endif()
endfunction()

# A test executable made of every .cpp in the calling folder, or in the sub-folders named by DIRS.
function(kalviron_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  kalviron_sources(sources ${ARG_DIRS})
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests in ${CMAKE_CURRENT_SOURCE_DIR} (${ARG_DIRS})")
  endif()
  kalviron_executable(${name} SOURCES ${sources} DEPS ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Parameterised tests keep the names their generators give, not a dump of the parameter.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# A manual page, compressed as Debian keeps them (no name or time stamp inside, so the bytes
# depend on the text alone) and installed into section `section` with the program (component
# "runtime", or the one named): kalviron_man_page(SOURCE SECTION [COMPONENT component])
# The source's .TH names the source as "kalviron"; the page gets project()'s version there.
function(kalviron_man_page source section)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT runtime)
  endif()
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${CMAKE_BINARY_DIR}/man/${name}
            -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/ManPageVersion.cmake
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_BINARY_DIR}/man/${name} ${output}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/ManPageVersion.cmake
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${ARG_COMPONENT})
endfunction()
