# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
# Shell functions shared by scripts/setup and scripts/test. Source it; do not run it.

TOLVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOLVANE_PACKAGES_FILE="$TOLVANE_ROOT/scripts/packages.txt"
TOLVANE_TEST_PACKAGES_FILE="$TOLVANE_ROOT/scripts/test-packages.txt"
# One job per processor unless TOLVANE_JOBS says otherwise (a shared machine).
TOLVANE_JOBS="${TOLVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() {
    printf '==> %s\n' "$*"
}

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [[ "$(id -u)" -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        die "need root to run '$*': run this script as root or install sudo"
    fi
}

# wanted_packages LIST...: the package names of the lists, without comments and blank lines.
wanted_packages() {
    sed -e 's/#.*//' -e 's/[[:space:]]//g' "$@" | grep -v '^$'
}

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# ensure_packages [LIST...]: installs the packages of the lists (default packages.txt) that are not
# installed yet; does nothing when all are.
ensure_packages() {
    local lists=("$@")
    [[ ${#lists[@]} -gt 0 ]] || lists=("$TOLVANE_PACKAGES_FILE")
    command -v dpkg-query >/dev/null 2>&1 || die "dpkg-query not found: this needs Debian 12"
    local missing=()
    local package
    while read -r package; do
        is_installed "$package" || missing+=("$package")
    done < <(wanted_packages "${lists[@]}")
    if [[ ${#missing[@]} -eq 0 ]]; then
        say "all packages of ${lists[*]#"$TOLVANE_ROOT/"} are installed"
        return 0
    fi
    say "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# ensure_locale NAME: makes the glibc locale NAME (ja_JP.UTF-8) when the system lacks it; the
# end-to-end tests run under the Japanese locale and a minimal system has only C and POSIX.
ensure_locale() {
    local language="${1%%.*}" charset="${1#*.}"
    if locale -a 2>/dev/null | grep -qix "$language.${charset//-/}"; then
        return 0
    fi
    say "making the locale $1"
    as_root localedef -i "$language" -f "$charset" "$1"
}

# configure_build BUILD_DIR [cmake options...]: configures an out-of-source Ninja build.
configure_build() {
    local build_dir="$1"
    shift
    say "configuring $build_dir"
    cmake -S "$TOLVANE_ROOT" -B "$build_dir" -G Ninja "$@"
}

# configure_preset NAME [cmake options...]: configures the named build of CMakePresets.json (test,
# asan, release, fuzz) in build-NAME, as an IDE that reads the presets does.
configure_preset() {
    local preset="$1"
    shift
    say "configuring build-$preset"
    cmake -S "$TOLVANE_ROOT" --preset "$preset" "$@"
}

# compile BUILD_DIR [targets...]: builds with one job per processor.
compile() {
    local build_dir="$1"
    shift
    say "building $build_dir"
    if [[ $# -gt 0 ]]; then
        cmake --build "$build_dir" -j "$TOLVANE_JOBS" --target "$@"
    else
        cmake --build "$build_dir" -j "$TOLVANE_JOBS"
    fi
}
