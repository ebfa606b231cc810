# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNUInstallDirs), the package of the libraries for other
# programs (CMake and pkg-config), and the Debian packages of the program (cpack -G DEB).
#
# Components: "runtime" is the programs (executables, help file, manual pages, README, the
# systemd unit), "development" the libraries, their headers, the CMake package, the .pc files and
# the help compiler with its manual page, "documentation" the reference, the tutorial and the
# examples, "ansible" the Ansible collection kalviron.regs for the machine that runs the playbooks.

include(CMakePackageConfigHelpers)
set(KALVIRON_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalviron)
include(cmake/PackageFiles.cmake)
if(NOT KALVIRON_BUILD_PROGRAMS)
  return()
endif()

# Documentation beside the program.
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

# The completion of kalviron-regs, where bash-completion loads it the first time it is needed.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalviron-regs.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kalviron-regs
        COMPONENT runtime)

# Why lintian's finding that remains is meant (shown with lintian --show-overrides).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides-ansible
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kalviron-ansible
        COMPONENT ansible)

# The boot-time apply unit, with the installed executable's path in it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/install-unit.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake COMPONENT runtime)

# The Ansible collection where Ansible looks for collections installed by the system, with the
# example playbook and the documents every Debian package carries.
set(KALVIRON_COLLECTION_DIR
    ${CMAKE_INSTALL_DATAROOTDIR}/ansible/collections/ansible_collections/kalviron/regs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/ansible/ansible_collections/kalviron/regs/
        DESTINATION ${KALVIRON_COLLECTION_DIR} COMPONENT ansible
        PATTERN __pycache__ EXCLUDE PATTERN output EXCLUDE PATTERN "*.tar.gz" EXCLUDE)
set(KALVIRON_ANSIBLE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalviron-ansible)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
        DESTINATION ${KALVIRON_ANSIBLE_DOCDIR} COMPONENT ansible)
install(FILES ${PROJECT_SOURCE_DIR}/ansible/examples/site.yml
        DESTINATION ${KALVIRON_ANSIBLE_DOCDIR}/examples COMPONENT ansible)

# The Debian packages, installed under /usr: kalviron, the program alone (component "runtime"),
# and kalviron-ansible (component "ansible", for every architecture), since the machine that runs
# the playbooks needs the collection and not the program, nor a KALVIRON processor.
set(KALVIRON_MAINTAINER "KALVIRON utility developers <kalviron@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalviron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KALVIRON_MAINTAINER})
# Each package's description: its summary line, then the long text, which CPack indents as
# Debian wants. CPack would put one summary above every package's, so none is set for them all.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "cache configuration utility for the KALVIRON processor
kalviron views and edits the cache control registers CCR0 and CCR1 and the
four non-cacheable regions of the KALVIRON processor in one text-mode dialog,
writes them to the processor with a cache-safe sequence, and saves them to a
register file and loads them back, with context help on every control.

Given a register file on its command line it applies that file with no
screen at all; the kalviron-apply service does so at boot from
/etc/kalviron/boot.reg.")
set(CPACK_DEBIAN_ANSIBLE_DESCRIPTION "Ansible collection for the KALVIRON cache configuration
The collection kalviron.regs keeps the cache configuration of many KALVIRON
machines through Ansible: its module kalviron_regs keeps each host's boot
register file and, if asked, its processor at the wanted values, with check
mode and diff, and kalviron_regs_info reads them. On each managed host it
runs kalviron-regs from the kalviron package.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime ansible)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};kalviron;ALL;/")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME kalviron)
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_NAME kalviron-ansible)
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_DEPENDS "ansible-core (>= 2.14)")
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_SHLIBDEPS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
