#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# package_check.sh BUILD_DIR BUILD_TYPE: builds the Debian package from BUILD_DIR with cpack and
# checks it as a distribution would: pedantic lintian without a tag a packager would fix (for a
# Release build, without hardening hints), the file layout, manual pages that render and name
# every option --help prints, the AppStream metainfo and desktop entry, binaries without a
# .comment section and, for a Release build on x86-64, marked for control flow and probing their
# stack. A checker that is not installed is left out and the test reports itself skipped (77).
set -euo pipefail

BUILD_DIR="$(cd "$1" && pwd)"
BUILD_TYPE="$2"
WORK="$BUILD_DIR/package-check"
ROOT="$WORK/root"
skipped=()

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# have TOOL: true when TOOL is installed; otherwise remembers it as skipped.
have() {
    command -v "$1" >/dev/null 2>&1 && return 0
    [[ " ${skipped[*]} " == *" $1 "* ]] || skipped+=("$1")
    return 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$WORK/cpack.log")"
DEB="$(ls "$WORK"/tolvane_*.deb)"
dpkg-deb -x "$DEB" "$ROOT"

for path in usr/bin/tolvane usr/bin/tolvane-list usr/bin/tolvane-make-samples \
    usr/libexec/tolvane/cscript.exe usr/share/doc/tolvane/copyright \
    usr/share/doc/tolvane/changelog.gz usr/share/applications/tolvane.desktop \
    usr/share/icons/hicolor/scalable/apps/tolvane.svg \
    usr/share/icons/hicolor/48x48/apps/tolvane.png \
    usr/share/icons/hicolor/128x128/apps/tolvane.png \
    usr/share/metainfo/org.tolvane.tolvane.metainfo.xml; do
    [[ -f "$ROOT/$path" ]] || fail "missing from the package: /$path"
done
[[ ! -e "$ROOT/usr/bin/cscript.exe" ]] || fail "cscript.exe is on PATH in /usr/bin"

version="$(dpkg-deb -f "$DEB" Version)"
changelog_version="$(zcat "$ROOT/usr/share/doc/tolvane/changelog.gz" | head -1 |
    sed -n 's/^tolvane (\([^)]*\)).*/\1/p')"
[[ "$changelog_version" == "$version" ]] ||
    fail "the changelog's latest entry is $changelog_version, the package $version"

# Every program in /usr/bin has a manual page that renders without warnings and names each long
# option its --help prints.
for program in "$ROOT"/usr/bin/*; do
    name="$(basename "$program")"
    page="$ROOT/usr/share/man/man1/$name.1.gz"
    [[ -f "$page" ]] || fail "no manual page for $name"
    if have man; then
        warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$WORK/$name.txt")"
        [[ -z "$warnings" ]] || fail "man -l $name.1.gz warns: $warnings"
        grep -q "$name" "$WORK/$name.txt" || fail "man -l $name.1.gz shows nothing"
    fi
    help_text="$(cd "$WORK" && HOME="$WORK" XDG_CONFIG_HOME="$WORK" QT_QPA_PLATFORM=offscreen \
        timeout 5 "$program" --help 2>/dev/null)" || continue
    # Options are read from the usage line and the indented lines after it; a
    # program without --help treats it as an argument and may print it back in other words.
    for option in $(grep -iE '^usage|^[[:space:]]' <<<"$help_text" |
        grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        zcat "$page" | sed 's/\\-/-/g' | grep -qF -- "$option" ||
            fail "$name --help prints $option, its manual page does not"
    done
done

if have appstreamcli; then
    appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.tolvane.tolvane.metainfo.xml" ||
        fail "appstreamcli validate refused the metainfo"
fi
if have desktop-file-validate; then
    desktop-file-validate "$ROOT/usr/share/applications/tolvane.desktop" ||
        fail "desktop-file-validate refused the desktop entry"
fi

release=false
case "$BUILD_TYPE" in
Release | RelWithDebInfo | MinSizeRel) release=true ;;
esac

# Pedantic lintian shows no tag a packager would fix. hardening-no-fortify-functions stays: it is
# also given when every call that could be fortified writes into memory of a size known only at
# run time (containers) or of a size the compiler proves safe, so nothing is left to fortify. A
# build other than Release is not hardened and may show the other hardening tags.
if have lintian; then
    lintian --pedantic -I "$DEB" 2>/dev/null | tee "$WORK/lintian.txt"
    allowed='hardening-no-fortify-functions'
    $release || allowed="hardening-no-[a-z-]*"
    ! grep -E '^[EWIPX]: ' "$WORK/lintian.txt" | grep -vE "^I: tolvane: ($allowed) " ||
        fail "lintian --pedantic reports the tags above"
fi

# The packaged programs carry no .comment section (the compilers' versions), as dh_strip leaves
# them; a Release build's functions begin with endbr64 (-fcf-protection on x86-64) and large
# stack frames are probed page by page (-fstack-clash-protection). Debian's own C start files
# carry no control-flow marks, so the binaries' .note.gnu.property cannot show them.
if have readelf; then
    for program in "$ROOT"/usr/bin/* "$ROOT"/usr/libexec/tolvane/*; do
        ! readelf -S -W "$program" | grep -qF ' .comment ' ||
            fail "$(basename "$program") keeps its .comment section"
    done
fi
if $release && [[ "$(dpkg-deb -f "$DEB" Architecture)" == amd64 ]] && have objdump; then
    probes=0
    for program in "$ROOT"/usr/bin/* "$ROOT"/usr/libexec/tolvane/*; do
        code="$(objdump -d --no-show-raw-insn "$program")"
        (($(grep -c endbr64 <<<"$code") > 20)) ||
            fail "$(basename "$program") has no endbr64 marks: built without -fcf-protection"
        probes=$((probes + $(grep -cE 'or[q]?[[:space:]]+\$0x0,\(%rsp\)' <<<"$code" || true)))
    done
    # Functions with a page of buffer on the stack (text_codec.cpp, child_process.cpp) probe it.
    ((probes > 0)) || fail "no stack probe in any program: built without -fstack-clash-protection"
fi

if [[ ${#skipped[@]} -gt 0 ]]; then
    echo "not installed, so not checked: ${skipped[*]}"
    exit 77
fi
echo "package $DEB checked"
