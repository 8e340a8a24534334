# Shared by the project's scripts: package installs, build folders, Wine and
# the virtual display.

# All build trees live under one folder; KORVIMO_BUILD picks another, so two
# runs can share a checkout.
KORVIMO_BUILD="${KORVIMO_BUILD:-build}"

KORVIMO_SCRIPTS_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# build_preset NAME [TARGET...]: configures the preset NAME in $KORVIMO_BUILD/NAME
# and builds all of it, or only the TARGETs given.
build_preset() {
    local preset="$1"
    shift
    cmake --preset "$preset" -B "$KORVIMO_BUILD/$preset" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$KORVIMO_BUILD/$preset" -j "$(nproc)" --target "$@"
    else
        cmake --build "$KORVIMO_BUILD/$preset" -j "$(nproc)"
    fi
}

# test_preset NAME: runs the tests that build_preset NAME built.
test_preset() {
    ctest --test-dir "$KORVIMO_BUILD/$1" --output-on-failure -j "$(nproc)"
    say_why_skipped "$KORVIMO_BUILD/$1"
}

# say_why_skipped BUILD_FOLDER: what each test that CTest last ran there and
# that skipped itself gave as its reason (CTest lists only the names).
say_why_skipped() {
    awk '/: Skipped$/ { getline reason }
         /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { print "== skipped: " $4 ": " reason }' \
        "$1/Testing/Temporary/LastTest.log"
}

# need_packages PKG...: installs the Debian packages that are missing.
need_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installing: ${missing[*]}"
    # Another install may be running (a second checkout's tests): wait for it.
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if [ -z "${KORVIMO_APT_UPDATED:-}" ]; then
        $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
        export KORVIMO_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the programs needs; the tests need GoogleTest besides. The
# game page's reader is WebAssembly, built by clang for wasm32-wasi in every
# build, the Windows one too.
need_compiler() {
    need_packages cmake make g++ clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
}

need_build_tools() {
    need_compiler
    need_packages googletest
}

# Qt 6 Widgets for the native trainer, a font for it to draw with where no
# desktop brought one, and dpkg-buildflags for the flags of the linux preset,
# which builds the .deb.
need_qt_tools() {
    need_packages qt6-base-dev fonts-dejavu-core dpkg-dev
}

need_windows_tools() {
    need_packages g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine wine64
}

# Every Windows program the scripts start, Wine's own included, goes through
# wine-fixed-layout, as those CMake and CTest start do (see there).
wine() {
    "$KORVIMO_SCRIPTS_LIB/wine-fixed-layout" "$@"
}

# A Wine of the project's own, so nothing outside the build folder is touched.
# setup_wine [NAME]: the prefix $KORVIMO_BUILD/NAME, wineprefix unless named.
setup_wine() {
    export WINEPREFIX="$(realpath -m "$KORVIMO_BUILD")/${1:-wineprefix}"
    export WINEDEBUG=-all
    # No Mono or Gecko prompts: the programs need neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "== preparing Wine in $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wine wineboot --init >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    setarch "$(uname -m)" -R true 2>/dev/null ||
        echo "== note: the kernel's address randomization cannot be turned off here; Wine may now and then fail to start a program"
    # The window asks for Verdana and MS Sans Serif, which Wine lacks; without
    # a stand-in that has Cyrillic, its font chooser offers faces that show
    # Cyrillic as empty boxes. DejaVu Sans stands in for both.
    need_packages fonts-dejavu-core
    if ! grep -q 'Fonts\\\\Replacements' "$WINEPREFIX/user.reg" 2>/dev/null; then
        for face in Verdana "MS Sans Serif"; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "DejaVu Sans" /f >/dev/null 2>&1 ||
                { echo "cannot set Wine's font replacements" >&2; return 1; }
        done
        wineserver -w || true
    fi
}

# The Wine prefix of the tests and the window benchmark, in which Wine draws
# and manages its windows itself: the virtual display has no window manager,
# and Wine would wait two seconds for one whenever a window closes.
# ./scripts/start keeps the usual prefix, where the desktop's window manager
# does that work.
setup_test_wine() {
    setup_wine wineprefix-tests
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
        { echo "cannot tell Wine to manage its windows itself" >&2; return 1; }
}

# The pid of the Wine server of $WINEPREFIX, found by the folder it runs in
# (named after the prefix's device and inode); fails if none runs.
wine_server_pid() {
    local folder pid
    folder="$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")"
    for pid in $(pgrep -x wineserver64; pgrep -x wineserver); do
        [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$folder" ] && { echo "$pid"; return 0; }
    done
    return 1
}

# Starts the tests' Wine server for good, before any of their programs, and
# ends it with every program of that Wine (a console host Wine may leave
# behind holds the step's output open) and then the virtual display when the
# calling shell exits. Started by a program, as Wine does by itself, the
# server lives no longer than its programs: the moment the last one ends it
# tells Wine's own programs to end, takes no new ones and exits four seconds
# later, and a program still on it then ends with status 0, as if it had
# passed. In a test run that moment comes between the build and the tests,
# between the listings of the tests, and between two tests that run one
# after the other.
start_test_wine_server() {
    # The server that setup_test_wine's last command started ends by itself.
    wineserver -w
    wineserver -p
    wine wineboot >/dev/null 2>&1 || { echo "Wine did not start in $WINEPREFIX" >&2; return 1; }
    KORVIMO_WINESERVER_PID="$(wine_server_pid)" || { echo "the tests' Wine server did not start" >&2; return 1; }
    trap 'wineserver -k 2>/dev/null || true; kill "${KORVIMO_XVFB_PID:-}" 2>/dev/null || true' EXIT
}

# hold_test_wine_desktop HOLDER: starts the program (tests/e2e/desktop) that
# holds the tests' Wine desktop open until the server ends.
hold_test_wine_desktop() {
    wine "$1" &
    KORVIMO_DESKTOP_HOLDER_PID=$!
}

# Fails unless the server and the desktop's holder started above still run:
# a test whose server went ends with status 0, so the tests passed only if
# their server outlived them.
check_test_wine() {
    [ "$(wine_server_pid)" = "$KORVIMO_WINESERVER_PID" ] ||
        { echo "the tests' Wine server ended while they ran: the tests it took down seemed to pass" >&2; return 1; }
    kill -0 "$KORVIMO_DESKTOP_HOLDER_PID" 2>/dev/null ||
        { echo "the program that holds the tests' Wine desktop open ended while they ran" >&2; return 1; }
}

# Starts a virtual X display unless one is given, and stops it on exit.
start_virtual_display() {
    need_packages xvfb xauth
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    # Xvfb picks a free display number itself and writes it out once it is
    # ready, so two runs started side by side never end up on one display.
    local number
    number="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    KORVIMO_XVFB_PID=$!
    trap 'kill $KORVIMO_XVFB_PID 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        if [ -s "$number" ]; then
            export DISPLAY=":$(cat "$number")"
            rm -f "$number"
            return 0
        fi
        sleep 0.1
    done
    rm -f "$number"
    echo "Xvfb did not start" >&2
    return 1
}
