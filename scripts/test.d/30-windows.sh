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

# The release zip as a Windows user gets it.
need_packages unzip
rm -f "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip
cmake --build "$KORVIMO_BUILD/windows" --target package >/dev/null
zip="$(realpath "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip)"
wanted=(korvimo.exe korvimo-pack.exe README.md README-ru.txt sample/korvimo-sample.txt Korvimo_Game.html)
listing="$(unzip -Z1 "$zip")"
for name in "${wanted[@]}"; do
    grep -qx "[^/]*/$name" <<<"$listing" || { echo "the release zip has no $name" >&2; false; }
done
echo "== release zip: $zip (${wanted[*]})"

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
