# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Install layout and the Debian package. cscript.exe is no user command and keeps its Windows
# name off PATH in libexec/tolvane, where the job runner looks after the program's own directory.
include(GNUInstallDirs)

if(TARGET tolvane)
  install(TARGETS tolvane tolvane-make-samples tolvane-list
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS cscript RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tolvane)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tolvane.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tolvane.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # A quick check that an install into a fresh prefix puts every file in its place.
  if(TOLVANE_BUILD_TESTS)
    add_test(NAME install_layout
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
              -DPREFIX=${PROJECT_BINARY_DIR}/install-check
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(install_layout PROPERTIES LABELS install)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "Tolvane developers")
set(CPACK_PACKAGE_CONTACT "Tolvane developers <tolvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Manager for the recordings of a PC TV recorder (list, export, delete, encode)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Lists the index files (.svi) a PC TV recorder leaves in a directory as a sortable\n\
table and exports, deletes or encodes the marked recordings. Encoding to Windows\n\
Media Video goes through the bundled cscript.exe stand-in, which runs ffmpeg.")
# dpkg-shlibdeps finds Qt 6 and ICU from the linked libraries; the rest is run or loaded by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, fonts-ipafont-gothic")
include(CPack)
