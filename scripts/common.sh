# Shared by the set-up commands: package lists, installation and the build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

# What building and running the program needs. Qt Charts' CMake files look for Qt's OpenGL
# module, whose development files its package does not bring along.
RUN_PACKAGES=(
    g++ cmake make pkgconf
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libxcb1-dev
    fonts-dejavu-core fonts-liberation
    librsvg2-bin
    qt6-translations-l10n
)
# What making the Debian package needs on top: dependencies from dpkg-shlibdeps.
PACKAGE_PACKAGES=(dpkg-dev file)
# What the tests need on top: test libraries (Qt's private headers switch its accessibility on
# without a screen reader), a real X server with a light window manager, accessibility and a
# screen reader, install and package checks, the format check.
TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev clang-format qt6-base-private-dev
    xvfb xdotool x11-apps x11-utils xclip jwm
    dbus dbus-x11 at-spi2-core python3-pyatspi orca weston qt6-wayland
    desktop-file-utils appstream dpkg-dev file lintian
    poppler-utils
    shared-mime-info xdg-utils libglib2.0-bin
)

# Installs the packages that are missing; says nothing when all are there.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || {
            echo "Missing packages: ${missing[*]}" >&2
            echo "Run this as root, or install sudo, or install them by hand with apt-get." >&2
            exit 1
        }
        sudo=(sudo)
    fi
    command -v apt-get >/dev/null 2>&1 || {
        echo "apt-get not found: install ${missing[*]} by hand." >&2
        exit 1
    }
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq >/dev/null &&
        "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
        echo "apt-get could not install: ${missing[*]}" >&2
        exit 1
    }
}

# Configures (Release) and builds; extra arguments go to the configure step.
build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
