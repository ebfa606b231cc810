# SPDX-License-Identifier: MIT
# The package for other programs (component "development"): the CMake package, found as
# find_package(kalviron) or find_package(Kalviron) (CMake takes kalviron-config.cmake for either
# spelling), and the pkg-config files, kalviron.pc for all of it and kalviron-<library>.pc for
# each library. Both find every file from where they lie, so the tree may be installed under any
# prefix or unpacked into another root. They describe the variant this build installs, static or
# shared.

set(KALVIRON_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/kalviron)
install(EXPORT kalviron-targets NAMESPACE kalviron:: DESTINATION ${KALVIRON_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/kalviron-config.cmake.in
                              ${CMAKE_BINARY_DIR}/packaging/kalviron-config.cmake
                              INSTALL_DESTINATION ${KALVIRON_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/packaging/kalviron-config-version.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kalviron-config.cmake
              ${CMAKE_BINARY_DIR}/packaging/kalviron-config-version.cmake
              ${PROJECT_SOURCE_DIR}/cmake/KalvironHelpFile.cmake
              ${PROJECT_SOURCE_DIR}/cmake/FindUtf8proc.cmake
        DESTINATION ${KALVIRON_CMAKEDIR} COMPONENT development)

# pkg-config: the prefix is found from the .pc file's own folder (${pcfiledir}, which pkg-config
# and pkgconf both give).
set(KALVIRON_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_prefix_from_pcfiledir /${KALVIRON_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" pc_prefix_from_pcfiledir "${pc_prefix_from_pcfiledir}")
# Curses, which the terminal links, by its -l names: in Libs of a static variant, in
# Libs.private of a shared one (only a static link of the consumer needs it then).
set(pc_curses)
foreach(library ${KALVIRON_CURSES_LIBRARIES})
  get_filename_component(library_name ${library} NAME_WE)
  string(REGEX REPLACE "^lib" "" library_name "${library_name}")
  string(APPEND pc_curses " -l${library_name}")
endforeach()
string(STRIP "${pc_curses}" pc_curses)
# The libraries each library of the package stands on, as the layers make them.
set(pc_requires_base "")
set(pc_requires_terminal "kalviron-base = ${PROJECT_VERSION}")
set(pc_requires_framework "kalviron-terminal = ${PROJECT_VERSION}, kalviron-base = ${PROJECT_VERSION}")
set(pc_requires_usertv "kalviron-framework = ${PROJECT_VERSION}")
set(pc_summary_base "counted strings and character sets under the kalviron libraries")
set(pc_summary_terminal "the terminal seam of the kalviron framework, real and in memory")
set(pc_summary_framework "the kalviron text-mode framework: streams, views, controls and help")
set(pc_summary_usertv "UserTV, the data-entry controls on the kalviron framework")
get_property(package_libraries GLOBAL PROPERTY KALVIRON_PACKAGE_LIBRARIES)
foreach(library ${package_libraries})
  set(PC_NAME kalviron-${library})
  set(PC_DESCRIPTION "${pc_summary_${library}}")
  set(PC_REQUIRES "${pc_requires_${library}}")
  set(PC_LIBS "-L\${libdir} -lkalviron-${library}")
  set(PC_LIBS_PRIVATE "")
  set(PC_REQUIRES_PRIVATE "")
  set(PC_CFLAGS "")
  if(library STREQUAL "base")
    # Every header wants C++20, which this compiler does not take by default.
    set(PC_CFLAGS "-std=c++20")
    # libutf8proc, by its own .pc: needed by every link of a static variant, by a static link
    # of the consumer alone for a shared one.
    if(BUILD_SHARED_LIBS)
      set(PC_REQUIRES_PRIVATE "libutf8proc")
    else()
      set(PC_REQUIRES "libutf8proc")
    endif()
  elseif(library STREQUAL "terminal")
    if(BUILD_SHARED_LIBS)
      set(PC_LIBS_PRIVATE "${pc_curses}")
    else()
      string(APPEND PC_LIBS " ${pc_curses}")
    endif()
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/kalviron-library.pc.in
                 ${CMAKE_BINARY_DIR}/packaging/${PC_NAME}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${PC_NAME}.pc DESTINATION ${KALVIRON_PKGCONFIGDIR}
          COMPONENT development)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/kalviron.pc.in ${CMAKE_BINARY_DIR}/packaging/kalviron.pc
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kalviron.pc DESTINATION ${KALVIRON_PKGCONFIGDIR}
        COMPONENT development)

# The headers that are not installed, as included, for scripts/check-install to check.
get_property(internal_headers GLOBAL PROPERTY KALVIRON_INTERNAL_HEADERS)
list(JOIN internal_headers "\n" internal_headers)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/internal-headers.txt "${internal_headers}\n")
# The sources compiled with hidden visibility, whose names a shared library must not export.
get_property(hidden_sources GLOBAL PROPERTY KALVIRON_HIDDEN_SOURCES)
list(JOIN hidden_sources "\n" hidden_sources)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/hidden-sources.txt "${hidden_sources}\n")
