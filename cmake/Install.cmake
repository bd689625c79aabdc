# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Install layout and the Debian package. cscript.exe is no user command and keeps its Windows
# name off PATH in libexec/tolvane, where the job runner looks after the program's own directory.
include(GNUInstallDirs)

if(TARGET tolvane)
  install(TARGETS tolvane tolvane-make-samples tolvane-list
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS cscript RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tolvane)
  # A stripped install (cpack, cmake --install --strip) also drops the .comment section, the
  # versions of the compilers, as Debian's dh_strip does.
  set(installed_programs)
  foreach(program tolvane tolvane-make-samples tolvane-list)
    list(APPEND installed_programs ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>)
  endforeach()
  list(APPEND installed_programs ${CMAKE_INSTALL_LIBEXECDIR}/tolvane/$<TARGET_FILE_NAME:cscript>)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program ${installed_programs})
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\" RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"objcopy could not drop .comment from \${program}\")
        endif()
      endforeach()
    endif()")
  # The desktop and distribution files are installed by packaging/CMakeLists.txt.

  # A quick check that an install into a fresh prefix puts every file in its place.
  if(TOLVANE_BUILD_TESTS)
    add_test(NAME install_layout
      COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
              -DPREFIX=${PROJECT_BINARY_DIR}/install-check
              -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
    set_tests_properties(install_layout PROPERTIES LABELS install)

    # The Debian package as a distribution would check it (lintian, manual pages, metainfo).
    add_test(NAME package
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/package_check.sh ${PROJECT_BINARY_DIR}
              "${CMAKE_BUILD_TYPE}")
    set_tests_properties(package PROPERTIES LABELS package SKIP_RETURN_CODE 77)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
# The project maintains the package itself; no person is named.
set(CPACK_PACKAGE_CONTACT "Tolvane developers <developers@tolvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Manager for the recordings of a PC TV recorder (list, export, delete, encode)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolvane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVANE_HOMEPAGE})
# Lines of at most 80 characters, as Debian policy asks.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Lists the index files (.svi) that a PC TV recorder leaves in a directory as\n\
a sortable table with a Japanese interface, and exports, deletes or encodes\n\
the marked recordings. The bundled cscript.exe stand-in encodes with ffmpeg\n\
to Windows Media Video, H.264 or HEVC, or copies the stream losslessly.")
# dpkg-shlibdeps finds Qt 6 and ICU from the linked libraries; the rest is run or loaded by name:
# ffmpeg by the encoder stand-in, xdg-open for F12, Qt's Japanese texts. The program starts and
# works without the Japanese fonts, falling back to whatever the desktop has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, xdg-utils, qt6-translations-l10n")
# GNOME and KDE start programs on Wayland: Qt's Wayland platform, and GNOME's look and folder
# chooser through a platform theme (GTK's, or the desktop portal's).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-wayland, \
qt6-gtk-platformtheme | qt6-xdgdesktopportal-platformtheme")
include(CPack)
