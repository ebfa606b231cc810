# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNUInstallDirs) and the package of the libraries for other
# programs (CMake and pkg-config); debian/ splits the install tree into the Debian packages
# (scripts/package).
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

# Documentation beside the program: the README and the licence (Debian's packages carry their
# own copyright file instead).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${KALVIRON_DOCDIR} COMPONENT runtime)

# The completion of kalviron-regs, where bash-completion loads it the first time it is needed.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalviron-regs.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME kalviron-regs
        COMPONENT runtime)

# The boot-time apply unit, with the installed executable's path in it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/install-unit.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/packaging/install-unit.cmake COMPONENT runtime)

# The Ansible collection where Ansible looks for collections installed by the system, with the
# example playbook.
set(KALVIRON_COLLECTION_DIR
    ${CMAKE_INSTALL_DATAROOTDIR}/ansible/collections/ansible_collections/kalviron/regs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/ansible/ansible_collections/kalviron/regs/
        DESTINATION ${KALVIRON_COLLECTION_DIR} COMPONENT ansible
        PATTERN __pycache__ EXCLUDE PATTERN output EXCLUDE PATTERN "*.tar.gz" EXCLUDE)
set(KALVIRON_ANSIBLE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalviron-ansible)
install(FILES ${PROJECT_SOURCE_DIR}/ansible/examples/site.yml
        DESTINATION ${KALVIRON_ANSIBLE_DOCDIR}/examples COMPONENT ansible)
