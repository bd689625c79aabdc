# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# One interface target carries the flags every target of ours gets.
add_library(tolvane_flags INTERFACE)
target_compile_features(tolvane_flags INTERFACE cxx_std_20)
target_compile_options(tolvane_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Wshadow
  $<$<BOOL:${TOLVANE_WERROR}>:-Werror>)
target_compile_definitions(tolvane_flags INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
if(TOLVANE_SANITIZE)
  target_compile_options(tolvane_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tolvane_flags INTERFACE -fsanitize=address,undefined)
endif()

# Release builds are hardened as Debian builds its own packages. Debug and sanitizer builds stay
# plain: the sanitizers bring their own checks, and fortified calls would hide what they find.
if(NOT TOLVANE_SANITIZE)
  set(tolvane_hardened $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  set(tolvane_hardening -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE)
  # Probing stack growth and control-flow marks, where the target has them (Debian adds
  # -fcf-protection on x86 only).
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection TOLVANE_HAS_STACK_CLASH_PROTECTION)
  check_cxx_compiler_flag(-fcf-protection TOLVANE_HAS_CF_PROTECTION)
  if(TOLVANE_HAS_STACK_CLASH_PROTECTION)
    list(APPEND tolvane_hardening -fstack-clash-protection)
  endif()
  if(TOLVANE_HAS_CF_PROTECTION)
    list(APPEND tolvane_hardening -fcf-protection)
  endif()
  target_compile_options(tolvane_flags INTERFACE "$<${tolvane_hardened}:${tolvane_hardening}>")
  target_link_options(tolvane_flags INTERFACE
    "$<${tolvane_hardened}:-pie;LINKER:-z,relro;LINKER:-z,now>")
endif()

# Every library a fuzz target links carries the coverage counters that steer libFuzzer; with only
# the target's own file counted it sees next to nothing of the code under test.
if(TOLVANE_FUZZ)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(tolvane_flags INTERFACE -fsanitize=fuzzer-no-link)
  else()
    message(WARNING "TOLVANE_FUZZ needs clang; the fuzz targets are left out")
  endif()
endif()
