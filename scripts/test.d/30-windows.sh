# The same tests, and the Windows programs, cross-compiled and run under Wine
# in a virtual display. The end-to-end tests drive the real korvimo.exe there
# and leave a screenshot of its window in $KORVIMO_BUILD/artifacts.
need_build_tools
need_windows_tools
need_packages x11-utils imagemagick
start_virtual_display
setup_test_wine
# One Wine server and one desktop from the build (which runs
# korvimo-pack.exe) to the step's end.
start_test_wine_server
export KORVIMO_ARTIFACTS="$(realpath -m "$KORVIMO_BUILD")/artifacts"
rm -f "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
build_preset windows
hold_test_wine_desktop "$KORVIMO_BUILD/windows/tests/e2e/hold-desktop.exe"
test_preset windows
check_test_wine
convert "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp" "$KORVIMO_ARTIFACTS/korvimo-after-load.png"
rm "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
echo "== screenshot of the window after a load: $KORVIMO_ARTIFACTS/korvimo-after-load.png"

# The release zip as a Windows user gets it, and the installer.
need_packages unzip nsis
rm -f "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip "$KORVIMO_BUILD"/windows/korvimo-*-setup.exe
cmake --build "$KORVIMO_BUILD/windows" --target package >/dev/null
zip="$(realpath "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip)"
wanted=(korvimo.exe korvimo-pack.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt sample/korvimo-sample.txt Korvimo_Game.html)
listing="$(unzip -Z1 "$zip")"
for name in "${wanted[@]}"; do
    grep -qx "[^/]*/$name" <<<"$listing" || { echo "the release zip has no $name" >&2; false; }
done
echo "== release zip: $zip (${wanted[*]})"

# What is in the zip: the texts as Windows editors read them, the licence and
# every part of cmake/ThirdPartyParts.cmake in the notices, and stripped exes
# whose version resources name the product, its maker and one version.
need_packages icoutils binutils-mingw-w64-x86-64
unpacked="$(mktemp -d)"
unzip -q "$zip" -d "$unpacked"
root="$(echo "$unpacked"/korvimo-*-windows-x64)"
version="$(sed -n 's/^project(Korvimo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$(head -c 3 "$root/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    { echo "README.txt in the zip does not start with a UTF-8 BOM" >&2; false; }
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    ! grep -q $'[^\r]$' "$root/$text" || { echo "$text in the zip has a line that does not end in CR LF" >&2; false; }
done
grep -qF "Korvimo $version " "$root/README.txt" ||
    { echo "README.txt in the zip does not name version $version" >&2; false; }
grep -q '^Permission is hereby granted, free of charge' "$root/LICENSE.txt" &&
    grep -q '^Copyright (c) 2026 The Korvimo developers' "$root/LICENSE.txt" ||
    { echo "LICENSE.txt in the zip is not the MIT licence of the Korvimo developers" >&2; false; }
sed -n 's/^    "\([^|]*\)|.*/\1/p' cmake/ThirdPartyParts.cmake | while read -r part; do
    grep -qF "$part: " "$root/THIRD-PARTY-NOTICES.txt" || { echo "THIRD-PARTY-NOTICES.txt does not list $part" >&2; exit 1; }
done
grep -q '^==== /usr/share/common-licenses/Apache-2.0 ====' "$root/THIRD-PARTY-NOTICES.txt" ||
    { echo "THIRD-PARTY-NOTICES.txt lacks the Apache licence's text that the C++ library's terms ask for" >&2; false; }
# The four numbers of the fixed version information: the file's, then the product's.
fixed_versions() {
    local resource at
    resource="$(mktemp)"
    wrestool -x --raw --type=16 "$1" >"$resource"
    at="$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$resource" | head -1 | cut -d: -f1)"
    # Each version is two little-endian double words, major and minor in the first.
    od -An -tu2 -j $((at + 8)) -N 16 "$resource" | awk '{ print $2 "." $1 "." $4 "." $3, $6 "." $5 "." $8 "." $7 }'
    rm -f "$resource"
}
for program in "korvimo.exe|Korvimo Training" "korvimo-pack.exe|korvimo-pack"; do
    exe="${program%%|*}"
    internal="${program#*|}"
    x86_64-w64-mingw32-nm "$root/$exe" 2>&1 | grep -q 'no symbols' ||
        { echo "$exe in the zip is not stripped" >&2; false; }
    [ "$(fixed_versions "$root/$exe")" = "$version $version" ] ||
        { echo "$exe: the file and product versions are $(fixed_versions "$root/$exe"), not $version" >&2; false; }
    fields="$(wrestool -x --raw --type=16 "$root/$exe" | strings -el | paste -sd '|')"
    for field in "CompanyName|The Korvimo developers" "FileVersion|$version" "ProductVersion|$version" \
                 "ProductName|Korvimo" "OriginalFilename|$exe" "InternalName|$internal" \
                 "LegalCopyright|Copyright (c) 2026 The Korvimo developers"; do
        grep -qF "|$field|" <<<"|$fields|" || { echo "$exe: the version resource lacks $field (it has $fields)" >&2; false; }
    done
    grep -qE '\|FileDescription\|[^|]+\|' <<<"|$fields|" || { echo "$exe has no FileDescription" >&2; false; }
done
rm -rf "$unpacked"
echo "== the zip's README.txt is UTF-8 with a BOM and CR LF, LICENSE.txt is MIT, the notices list every part," \
    "both exes are stripped and their version resources say $version"
# korvimo-pack.exe --game under Wine writes the page the native one writes
# for the same files (in three encodings, with a picture), the empty page
# included.
build_preset native korvimo-pack >/dev/null
game="$(mktemp -d)"
cp tests/archive_reader/fixtures/*.txt "$game"
iconv -f WINDOWS-1251 -t KOI8-R//TRANSLIT tests/archive_reader/fixtures/tours.txt >"$game/tours-koi8r.txt"
iconv -f WINDOWS-1251 -t UTF-8 tests/archive_reader/fixtures/handout.txt >"$game/handout-utf8.txt"
printf 'picture' >"$game/20160839.jpg"
for files in "" "$game/tours-koi8r.txt $game/picture.txt $game/handout-utf8.txt $game/fake-question.txt"; do
    mkdir "$game/native" "$game/windows"
    # shellcheck disable=SC2086 # the file names have no blanks
    "$KORVIMO_BUILD/native/korvimo_pack/korvimo-pack" --game -o "$game/native" $files >/dev/null
    # shellcheck disable=SC2086
    wine "$KORVIMO_BUILD/windows/korvimo_pack/korvimo-pack.exe" --game -o "$game/windows" $files >/dev/null
    diff -r "$game/native" "$game/windows" >/dev/null ||
        { echo "korvimo-pack.exe --game ${files:+for $files }wrote another page than the native one" >&2; false; }
    rm -rf "$game/native" "$game/windows"
done
rm -rf "$game"
check_test_wine
echo "== korvimo-pack.exe --game under Wine wrote the native page, empty and for files in KOI8-R, Windows-1251 and UTF-8"

# The installer, silently, for the current user and for all users, in a Wine
# prefix of its own made afresh, so that what it leaves behind is seen (the
# tests' Wine above keeps running undisturbed): the files and the Start-menu
# entries where Windows keeps them, the entry in the list of programs, the
# trainer started from its shortcut, and after the silent uninstall no file,
# shortcut or registry key of it left.
setup="$(realpath "$KORVIMO_BUILD"/windows/korvimo-*-setup.exe)"
(
    export WINEPREFIX="$(realpath -m "$KORVIMO_BUILD")/wineprefix-installer"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    user="drive_c/users/$(id -un)"
    uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvimo'
    # mode | where the files go | where the Start-menu folder goes | registry hive
    for row in "CurrentUser|$user/AppData/Local/Programs/Korvimo|$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korvimo|HKCU" \
               "AllUsers|drive_c/Program Files/Korvimo|drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvimo|HKLM"; do
        IFS='|' read -r mode folder menu hive <<<"$row"
        wine "$setup" "/$mode" /S
        wineserver -w
        for file in korvimo.exe korvimo-pack.exe Korvimo_Game.html README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt \
                    sample/korvimo-sample.txt Uninstall.exe; do
            [ -f "$WINEPREFIX/$folder/$file" ] || { echo "the $mode install put no $file into $folder" >&2; exit 1; }
        done
        # name of the shortcut | what it opens
        for link in "Korvimo|korvimo.exe" "Korvimo — игра в браузере|Korvimo_Game.html" "Korvimo — README|README.txt"; do
            lnk="$WINEPREFIX/$menu/${link%%|*}.lnk"
            [ -f "$lnk" ] || { echo "the $mode install made no Start-menu entry ${link%%|*} in $menu" >&2; exit 1; }
            strings "$lnk" | grep -qF "\\Korvimo\\${link#*|}" ||
                { echo "the Start-menu entry ${link%%|*} does not open ${link#*|}" >&2; exit 1; }
        done
        listed="$(wine reg query "$hive\\$uninstall_key" | tr -d '\r')"
        for value in "DisplayName    REG_SZ    Korvimo" "DisplayVersion    REG_SZ    $version" \
                     "Publisher    REG_SZ    The Korvimo developers" "DisplayIcon    REG_SZ    .*\\korvimo.exe,0" \
                     "QuietUninstallString    REG_SZ    \".*\\Uninstall.exe\" /$mode /S"; do
            grep -qE "^    $value\$" <<<"$listed" ||
                { echo "the $mode install's entry in the list of programs lacks: $value; it has:" >&2; echo "$listed" >&2; exit 1; }
        done

        # Wine's programs say so on their standard error when they are ended below.
        wine start /unix "$WINEPREFIX/$menu/Korvimo.lnk" 2>/dev/null
        # A minute: the prefix's first window starts Wine's desktop too, and
        # on a busy two-core machine that takes its time.
        started=no
        for _ in $(seq 600); do
            if xwininfo -root -tree | grep -q '"Тренинг «Korvimo»": ("korvimo.exe"'; then started=yes; break; fi
            sleep 0.1
        done
        [ "$started" = yes ] || { echo "the installed korvimo.exe opened no window" >&2; exit 1; }
        # Only this prefix's programs end: the trainer, and whatever Wine started for it.
        wineserver -k
        wineserver -w

        # The command Windows runs for a silent uninstall: "program" arguments.
        quiet="$(sed -n 's/^    QuietUninstallString    REG_SZ    //p' <<<"$listed")"
        uninstaller="${quiet#\"}"
        uninstaller="${uninstaller%%\"*}"
        # shellcheck disable=SC2086 # the arguments are two plain words
        wine "$uninstaller" ${quiet##*\" }
        wineserver -w
        left="$(find "$WINEPREFIX/drive_c" -iname '*korvimo*')"
        [ -z "$left" ] || { echo "the $mode uninstall left behind:" >&2; echo "$left" >&2; exit 1; }
        ! wine reg query "$hive\\$uninstall_key" >/dev/null 2>&1 ||
            { echo "the $mode uninstall left its entry in the list of programs" >&2; exit 1; }
        echo "== $mode: the installer put the programs into C:/${folder#drive_c/} with the Start-menu entries," \
            "listed as Korvimo $version by The Korvimo developers; the trainer started, and the uninstall left nothing"
    done
    wineserver -k 2>/dev/null || true
)
