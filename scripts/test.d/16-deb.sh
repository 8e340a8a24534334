# The Debian package of the native trainer: built with CPack from a release
# build, installed with apt-get as a user would install it, and its korvimo
# started on Qt's offscreen platform for a few seconds; korvimo-pack from the
# package then writes a pack. The package is removed again afterwards, unless
# it was installed before: then the one built here stays.
need_compiler
need_packages dpkg-dev file desktop-file-utils
need_qt_tools
build_preset linux
rm -f "$KORVIMO_BUILD"/linux/korvimo_*_amd64.deb
cmake --build "$KORVIMO_BUILD/linux" --target package >/dev/null
deb="$(realpath "$KORVIMO_BUILD"/linux/korvimo_*_amd64.deb)"
echo "== package: $deb"
dpkg-deb -f "$deb" Package Version Depends
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed_before=no
dpkg-query -W -f='${Status}' korvimo 2>/dev/null | grep -q "install ok installed" && installed_before=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends --reinstall "$deb" >/dev/null
for file in /usr/bin/korvimo /usr/bin/korvimo-pack /usr/share/applications/korvimo.desktop \
            /usr/share/icons/hicolor/32x32/apps/korvimo.png; do
    dpkg -S "$file" >/dev/null || { echo "the package did not install $file" >&2; false; }
done
desktop-file-validate /usr/share/applications/korvimo.desktop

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
)
rm -rf "$smoke"
echo "== the installed korvimo started, and its korvimo-pack wrote a pack"
if [ "$installed_before" = no ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 remove -y -qq korvimo >/dev/null
fi
