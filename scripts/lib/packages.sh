# Debian packages the project needs, and a function that installs the missing ones.

source "$(dirname "${BASH_SOURCE[0]}")/quietly.sh"

# Building the core, the companion and their tests.
CORE_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev)
# The window and its tests (the fonts are metric twins of Arial and Courier New).
WINDOW_PACKAGES=(qt6-base-dev fonts-liberation)
# The validators of the desktop entry, the metainfo, the MIME type and the
# man pages, run as tests.
DIST_PACKAGES=(desktop-file-utils appstream shared-mime-info groff-base man-db)
# Building the Debian package (dpkg-buildflags, dpkg-shlibdeps) and checking
# it: lintian, and a virtual display where the installed window shows the
# WM_CLASS its launcher names (xprop) and is quit by a key press.
PACKAGE_PACKAGES=(dpkg-dev lintian xvfb xauth xdotool x11-utils)
# Style and sanitizer checks run by the test command.
CHECK_PACKAGES=(clang-format)
# The fuzz target: clang with its libFuzzer and sanitizer runtimes. Both are
# the release's default clang, whatever its version.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# The benchmarks.
BENCH_PACKAGES=(libbenchmark-dev time)
# The Windows build and its tests: the mingw-w64 cross compiler (POSIX
# threads) and Wine, which runs the 64-bit test programs.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)
# Qt for Windows, built from Debian's qt6-base source against Debian's own Qt
# host tools (moc, rcc, uic) and the CMake files that describe them
# (Qt6HostInfo, in qt6-base-dev); apt-get source unpacks with dpkg-dev. Qt's
# configure runs CMake and Ninja.
WINDOWS_QT_BUILD_PACKAGES=(dpkg-dev qt6-base-dev qt6-base-dev-tools perl xz-utils cmake
    ninja-build)
# The Windows window's zip, setup program and run under Wine: NSIS makes the
# setup program, Xvfb and xdotool show and drive the window, Openbox draws its
# frame in the run with a window manager (wmctrl asks it to maximize), xwininfo
# reads the frame's size and ImageMagick's import takes the screenshot.
WINDOWS_WINDOW_PACKAGES=(nsis unzip xvfb xdotool openbox wmctrl x11-utils imagemagick)
# The web page, both sets installed without recommends (with them apt pulls
# 2.8 GB): emscripten builds the core for WebAssembly, g++ the code page
# table writer that runs on the build machine, GoogleTest's sources (built
# with emscripten) serve the core's tests, which node (pulled by emscripten)
# runs; headless Chromium driven by selenium runs the page's own test.
WEB_PACKAGES=(cmake ninja-build g++ emscripten googletest)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
# The fresh minimal Debian systems the test command tries the README's
# commands in (debootstrap), and the virtual display the window from one of
# them must appear on.
FRESH_PACKAGES=(debootstrap xvfb xdotool)

# as_root COMMAND...: runs COMMAND as root: directly for root, otherwise
# through sudo. Without sudo it says in one line what to do instead and fails.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "$0: this step needs root and sudo is not installed: run it as root, or" \
            "install sudo first (as root: apt-get install sudo)" >&2
        return 1
    fi
}

# ensure_packages [--no-install-recommends] NAME...: installs those of the
# named packages that are missing, with their recommends unless told not to.
ensure_packages() {
    local options=()
    if [ "${1-}" = --no-install-recommends ]; then
        options=(--no-install-recommends)
        shift
    fi
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "$0: Debian packages are missing and sudo is not installed to install them:" \
            "as root, run apt-get install ${missing[*]} (or apt-get install sudo)" >&2
        return 1
    fi
    echo "Installing Debian packages: ${missing[*]}"
    # apt's and dpkg's hundreds of lines are shown only when they tell a failure.
    local log status=0
    log=$(mktemp)
    with_progress "$log" as_root sh -c 'apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"' sh "${options[@]}" "${missing[@]}" ||
        status=$?
    if [ "$status" -ne 0 ]; then
        cat "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}
