# The Debian package of the native trainer: built with CPack from a release
# build, checked by lintian, installed with apt-get as a user would install
# it; its desktop entries validated, its manual pages rendered, korvimo's
# --help and its one-line refusal without a display tried, and its korvimo
# started on Qt's offscreen platform for a few seconds; korvimo-pack from the
# package then writes a pack. The package is removed again afterwards, unless
# it was installed before: then the one built here stays.
need_compiler
need_packages dpkg-dev file desktop-file-utils lintian man-db
need_qt_tools
build_preset linux
rm -f "$KORVIMO_BUILD"/linux/korvimo_*_amd64.deb
cmake --build "$KORVIMO_BUILD/linux" --target package >/dev/null
deb="$(realpath "$KORVIMO_BUILD"/linux/korvimo_*_amd64.deb)"
echo "== package: $deb"
dpkg-deb -f "$deb" Package Version Depends
# Errors fail the step; warnings are shown.
lintian_log="$(mktemp)"
lintian --allow-root "$deb" >"$lintian_log" 2>&1 || true
cat "$lintian_log"
if grep -q '^E: ' "$lintian_log"; then
    rm -f "$lintian_log"
    echo "lintian found errors in the package" >&2
    false
fi
rm -f "$lintian_log"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed_before=no
dpkg-query -W -f='${Status}' korvimo 2>/dev/null | grep -q "install ok installed" && installed_before=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends --reinstall "$deb" >/dev/null
installed=(/usr/bin/korvimo /usr/bin/korvimo-pack \
            /usr/share/applications/korvimo.desktop /usr/share/applications/korvimo-game.desktop \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/korvimo.png \
            /usr/share/icons/hicolor/scalable/apps/korvimo.svg /usr/share/metainfo/korvimo.metainfo.xml \
            /usr/share/man/man1/korvimo.1.gz /usr/share/man/man1/korvimo-pack.1.gz \
            /usr/share/doc/korvimo/copyright /usr/share/korvimo/Korvimo_Game.html)
for file in "${installed[@]}"; do
    dpkg -S "$file" >/dev/null || { echo "the package did not install $file" >&2; false; }
done
desktop-file-validate /usr/share/applications/korvimo.desktop /usr/share/applications/korvimo-game.desktop
for page in korvimo korvimo-pack; do
    # man -l names any problem with the page's markup on its standard error.
    problems="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
    [ -z "$problems" ] || { echo "the manual page of $page does not render cleanly: $problems" >&2; false; }
    MANWIDTH=80 LC_ALL=C.UTF-8 man -l "/usr/share/man/man1/$page.1.gz" | grep -q "^NAME" ||
        { echo "the manual page of $page renders empty" >&2; false; }
done
# Neither option needs a display.
for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/korvimo "$option" | grep -q korvimo ||
        { echo "korvimo $option did not answer without a display" >&2; false; }
done
no_display_status=0
no_display="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/korvimo 2>&1)" || no_display_status=$?
if [ "$no_display_status" -ne 1 ] || [ "$(printf '%s\n' "$no_display" | wc -l)" -ne 1 ]; then
    echo "korvimo with no display ended with status $no_display_status, saying:" >&2
    printf '%s\n' "$no_display" >&2
    false
fi
echo "== lintian found no error; the desktop entries are valid; the manual pages render;" \
    "korvimo --help and --version answer without a display, and the window without one says: $no_display"

smoke="$(mktemp -d)"
(
    cd "$smoke"
    QT_QPA_PLATFORM=offscreen /usr/bin/korvimo >korvimo.log 2>&1 &
    pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && status=0 || status=$?
        echo "the installed korvimo ended by itself (status $status):" >&2
        cat korvimo.log >&2
        exit 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    /usr/bin/korvimo-pack /usr/share/doc/korvimo/sample/korvimo-sample.txt >/dev/null
    [ -s Korvimo_Main.html ] || { echo "the installed korvimo-pack wrote no pack" >&2; exit 1; }
    # The installed game page is the empty page, with the reader in it
    # ("AGFzbQ" is the module's first bytes, "\0asm", in base64).
    /usr/bin/korvimo-pack --game >/dev/null
    cmp -s Korvimo_Game.html /usr/share/korvimo/Korvimo_Game.html ||
        { echo "the installed game page is not the empty page korvimo-pack --game writes" >&2; exit 1; }
    grep -q 'id="korvimo-reader-module">AGFzbQ' /usr/share/korvimo/Korvimo_Game.html ||
        { echo "the installed game page carries no question file reader" >&2; exit 1; }
    grep -qx 'Exec=xdg-open /usr/share/korvimo/Korvimo_Game.html' /usr/share/applications/korvimo-game.desktop ||
        { echo "the game page's desktop entry does not open the installed page" >&2; exit 1; }
)
rm -rf "$smoke"
echo "== the installed korvimo started, its korvimo-pack wrote a pack, and the installed game page is its empty page" \
    "with the reader, opened by the game's desktop entry"
if [ "$installed_before" = no ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 remove -y -qq korvimo >/dev/null
fi
