# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Stops the configure step when a library outside the windows reaches Qt, directly or through
# anything it links. The core must build and be tested without Qt (the fuzz build has none), and
# a link added by mistake would otherwise only show there.

# Appends to OUT every library target defined in DIR and its subdirectories.
function(_tolvane_library_targets dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "LIBRARY$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _tolvane_library_targets(${subdir} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The names a link list holds, without the generator expressions and directory markers CMake
# wraps around them.
function(_tolvane_link_names target out)
  set(names)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(items)
      list(APPEND names ${items})
    endif()
  endforeach()
  list(TRANSFORM names REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  list(TRANSFORM names REPLACE "::@\\(.*\\)$" "")
  list(FILTER names EXCLUDE REGEX "^::@")
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Fails when TARGET reaches Qt; PATH is the chain of links that led to it, for the message.
function(_tolvane_refuse_qt target path)
  get_property(seen GLOBAL PROPERTY _TOLVANE_NO_QT_SEEN)
  if(target IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _TOLVANE_NO_QT_SEEN ${target})
  _tolvane_link_names(${target} names)
  foreach(name ${names})
    if(name MATCHES "^Qt[0-9]*::" OR name MATCHES "(^|/)libQt[0-9]")
      message(FATAL_ERROR "${path} links Qt through ${name}, but only the window parts "
                          "(tolvane_ui_part) may: the core and the tools build without Qt.")
    endif()
    if(TARGET ${name})
      _tolvane_refuse_qt(${name} "${path} -> ${name}")
    endif()
  endforeach()
endfunction()

# Checks every library of the product folders that is not a window part.
function(tolvane_check_core_has_no_qt)
  _tolvane_library_targets(${PROJECT_SOURCE_DIR} libraries)
  get_target_property(window_parts tolvane_ui INTERFACE_LINK_LIBRARIES)
  foreach(library ${libraries})
    get_target_property(dir ${library} SOURCE_DIR)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    if(library STREQUAL "tolvane_ui" OR library IN_LIST window_parts)
      continue()
    endif()
    if(rel MATCHES "^(tests|bench)(/|$)")
      continue()
    endif()
    set_property(GLOBAL PROPERTY _TOLVANE_NO_QT_SEEN "")
    _tolvane_refuse_qt(${library} ${library})
  endforeach()
endfunction()
