# What `cmake --install` puts where (GNUInstallDirs), the Kalviron CMake package of the
# libraries, and the Debian package of the program (cpack -G DEB, or scripts/package).
#
# Components: "runtime" is the program (executables, help file, manual pages, documentation,
# the systemd unit), "development" the libraries, their headers and the CMake package.

include(CMakePackageConfigHelpers)

# Documentation beside the program.
set(KALVIRON_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalviron)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the change log"
  VERBATIM)
add_custom_target(kalviron_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${changelog}
        DESTINATION ${KALVIRON_DOCDIR} COMPONENT runtime)

# Why lintian's findings that remain are meant (shown with lintian --show-overrides).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kalviron
        COMPONENT runtime)

# The boot-time apply unit, with the installed executable's path in it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/install-unit.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake COMPONENT runtime)

# The CMake package: find_package(Kalviron) in other projects.
set(KALVIRON_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kalviron)
install(EXPORT KalvironTargets NAMESPACE Kalviron:: DESTINATION ${KALVIRON_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/KalvironConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/packaging/KalvironConfig.cmake
                              INSTALL_DESTINATION ${KALVIRON_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/packaging/KalvironConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/packaging/KalvironConfig.cmake
              ${CMAKE_BINARY_DIR}/packaging/KalvironConfigVersion.cmake
        DESTINATION ${KALVIRON_CMAKEDIR} COMPONENT development)

# The Debian package: the program alone (component "runtime"), installed under /usr.
set(KALVIRON_MAINTAINER "KALVIRON utility developers <kalviron@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalviron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KALVIRON_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "cache configuration utility for the KALVIRON processor")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kalviron views and edits the cache control registers CCR0 and CCR1 and the
four non-cacheable regions of the KALVIRON processor in one text-mode dialog,
writes them to the processor with a cache-safe sequence, and saves them to a
register file and loads them back, with context help on every control.

Given a register file on its command line it applies that file with no
screen at all; the kalviron-apply service does so at boot from
/etc/kalviron/boot.reg.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};kalviron;runtime;/")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
