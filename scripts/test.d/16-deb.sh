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
dpkg-deb -f "$deb" Package Version Depends Static-Built-Using
# The version with the Debian revision; the sources of every part of the
# reader (cmake/ThirdPartyParts.cmake) named with their versions.
version="$(sed -n 's/^project(Korvimo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || { echo "the package's version is not $version-1" >&2; false; }
built_using="$(dpkg-deb -f "$deb" Static-Built-Using)"
sed -n 's/^    "[^|]*|[^|]*|module|[^|]*|[^|]*|\([^|]*\)|.*/\1/p' cmake/ThirdPartyParts.cmake | sort -u | while read -r package; do
    source="$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$package")"
    grep -qF "$source" <<<"$built_using" || { echo "Static-Built-Using does not name $source" >&2; exit 1; }
done

# lintian, pedantic and informational tags too: anything it says fails the
# step but for these tags, each with the reason it does not apply.
#   tag | why it is left
lintian_allowed=(
    "unknown-field Static-Built-Using|Debian's policy names the field for sources built into a program statically, as the game page's reader has wasi-libc and libc++ in it; bookworm's lintian does not know it yet"
    "desktop-command-not-in-package xdg-open|the game page's entry opens it with xdg-open, which comes with xdg-utils, recommended: the trainer itself needs neither"
    "hardening-no-fortify-functions|the programs are built with _FORTIFY_SOURCE=2 and call the fortified __memmove_chk (read back below), but lintian knows only some fortified functions"
    "package-contains-documentation-outside-usr-share-doc|/usr/share/korvimo/Korvimo_Game.html is the game page, a program run by the browser, not documentation"
)
said="$(lintian --allow-root --pedantic --display-info "$deb" 2>&1 || true)"
unlisted="$(grep -v '^N: ' <<<"$said" || true)"
for row in "${lintian_allowed[@]}"; do
    tag="${row%%|*}"
    # Each listed tag must still be said, so that the list shrinks when lintian learns better.
    grep -qE "^[A-Z]: korvimo: $tag( \[|\$)" <<<"$said" || { echo "lintian no longer says $tag: take it out of the list" >&2; false; }
    unlisted="$(grep -vE "^[A-Z]: korvimo: $tag( \[|\$)" <<<"$unlisted" || true)"
done
[ -z "$unlisted" ] || { echo "lintian --pedantic says:" >&2; echo "$unlisted" >&2; false; }
echo "== lintian --pedantic: clean but for ${#lintian_allowed[@]} tags, each with its reason"

# Two builds of one commit give the same bytes: the second from nothing, in a
# build folder of another name outside the checkout, so that no path of
# either folder is left in the programs.
elsewhere="$(mktemp -d)"
KORVIMO_BUILD="$elsewhere" build_preset linux >/dev/null
cmake --build "$elsewhere/linux" --target package >/dev/null
second="$(realpath "$elsewhere"/linux/korvimo_*_amd64.deb)"
cmp -s "$deb" "$second" || { echo "a second build of the same sources in $elsewhere gave another package: $second" >&2; false; }
rm -rf "$elsewhere"
echo "== a second build from nothing, in another folder, gave the same package, byte for byte"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Two runs side by side (two checkouts) take turns from here to the step's
# end, so that neither removes the package while the other looks at it.
exec 9>/tmp/korvimo-deb-step.lock
flock 9
installed_before=no
dpkg-query -W -f='${Status}' korvimo 2>/dev/null | grep -q "install ok installed" && installed_before=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends --reinstall "$deb" >/dev/null
installed=(/usr/bin/korvimo /usr/bin/korvimo-pack \
            /usr/share/applications/korvimo.desktop /usr/share/applications/korvimo-game.desktop \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/korvimo.png \
            /usr/share/icons/hicolor/scalable/apps/korvimo.svg /usr/share/metainfo/korvimo.metainfo.xml \
            /usr/share/man/man1/korvimo.1.gz /usr/share/man/man1/korvimo-pack.1.gz \
            /usr/share/doc/korvimo/copyright /usr/share/doc/korvimo/THIRD-PARTY-NOTICES.txt \
            /usr/share/korvimo/Korvimo_Game.html)
for file in "${installed[@]}"; do
    dpkg -S "$file" >/dev/null || { echo "the package did not install $file" >&2; false; }
done
desktop-file-validate /usr/share/applications/korvimo.desktop /usr/share/applications/korvimo-game.desktop

# The installed programs as Debian hardens its own: position-independent,
# relocations read-only and bound at start, the stack protector and fortified
# C library calls in use, and no .comment naming the compiler.
for program in /usr/bin/korvimo /usr/bin/korvimo-pack; do
    readelf -h "$program" | grep -q 'Type: *DYN' || { echo "$program is not position-independent" >&2; false; }
    readelf -lW "$program" | grep -q GNU_RELRO || { echo "$program has no RELRO segment" >&2; false; }
    readelf -dW "$program" | grep -qE '\(FLAGS\).*BIND_NOW|Flags:.* NOW' || { echo "$program is not bound now" >&2; false; }
    symbols="$(readelf --dyn-syms -W "$program")"
    grep -q ' __stack_chk_fail@' <<<"$symbols" || { echo "$program has no stack protector" >&2; false; }
    grep -qE ' __[a-z]+_chk@' <<<"$symbols" || { echo "$program calls no fortified function" >&2; false; }
    ! readelf -SW "$program" | grep -qE ' \.comment | \.note ' || { echo "$program keeps .comment or .note" >&2; false; }
done
grep -q '^License: MIT$' /usr/share/doc/korvimo/copyright || { echo "the copyright file names no MIT licence" >&2; false; }
grep -q '<project_license>MIT</project_license>' /usr/share/metainfo/korvimo.metainfo.xml ||
    { echo "the metainfo names no MIT licence" >&2; false; }
echo "== the installed programs are PIE with RELRO and BIND_NOW, the stack protector and fortified calls," \
    "without .comment; copyright and metainfo say MIT"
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
echo "== the desktop entries are valid; the manual pages render;" \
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

# cmake --install to another prefix, one with a blank in it: the game page's
# desktop entry opens the page there.
prefix="$(mktemp -d)/a prefix"
cmake --install "$KORVIMO_BUILD/linux" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/korvimo-game.desktop"
grep -qxF "Exec=xdg-open \"$prefix/share/korvimo/Korvimo_Game.html\"" "$entry" ||
    { echo "the game page's desktop entry under $prefix does not open the page there:" >&2; grep Exec "$entry" >&2; false; }
[ -f "$prefix/share/korvimo/Korvimo_Game.html" ] || { echo "cmake --install put no game page under $prefix" >&2; false; }
desktop-file-validate "$entry"
rm -rf "$(dirname "$prefix")"
echo "== installed under another prefix, the game page's desktop entry opens the page there"

if [ "$installed_before" = no ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 remove -y -qq korvimo >/dev/null
fi
