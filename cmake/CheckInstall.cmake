# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake: installs BUILD_DIR into a fresh PREFIX
# and fails unless the program, the encoder stand-in and the desktop files are in place and the
# stand-in, no user command, stays off bin/.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed: ${result}")
endif()
foreach(path bin/tolvane libexec/tolvane/cscript.exe share/applications/tolvane.desktop
             share/icons/hicolor/scalable/apps/tolvane.svg share/icons/hicolor/48x48/apps/tolvane.png
             share/icons/hicolor/128x128/apps/tolvane.png
             share/metainfo/org.tolvane.tolvane.metainfo.xml share/man/man1/tolvane.1.gz
             share/man/man1/tolvane-list.1.gz share/man/man1/tolvane-make-samples.1.gz
             share/doc/tolvane/copyright share/doc/tolvane/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${PREFIX}/${path}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/bin/cscript.exe)
  message(FATAL_ERROR "cscript.exe installed on PATH: ${PREFIX}/bin/cscript.exe")
endif()
foreach(program bin/tolvane libexec/tolvane/cscript.exe)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PREFIX}/${program} RESOLVED_DEPENDENCIES_VAR deps
    UNRESOLVED_DEPENDENCIES_VAR missing)
  if(missing)
    message(FATAL_ERROR "${program} needs libraries not found: ${missing}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "tolvane in ${PREFIX}/bin, cscript.exe in ${PREFIX}/libexec/tolvane")
