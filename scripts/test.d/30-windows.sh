# The same tests, and the Windows programs, cross-compiled and run under Wine
# in a virtual display. The end-to-end tests drive the real korvimo.exe there
# and leave a screenshot of its window in $KORVIMO_BUILD/artifacts.
need_build_tools
need_windows_tools
need_packages x11-utils imagemagick
start_virtual_display
setup_test_wine
export KORVIMO_ARTIFACTS="$(realpath -m "$KORVIMO_BUILD")/artifacts"
rm -f "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
build_preset windows
test_preset windows
convert "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp" "$KORVIMO_ARTIFACTS/korvimo-after-load.png"
rm "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
echo "== screenshot of the window after a load: $KORVIMO_ARTIFACTS/korvimo-after-load.png"

# The release zip as a Windows user gets it.
need_packages unzip
rm -f "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip
cmake --build "$KORVIMO_BUILD/windows" --target package >/dev/null
zip="$(realpath "$KORVIMO_BUILD"/windows/korvimo-*-windows-x64.zip)"
wanted=(korvimo.exe korvimo-pack.exe README.md README-ru.txt sample/korvimo-sample.txt)
# The game page comes with the game page's library.
[ -d game_page ] && wanted+=(Korvimo_Game.html)
listing="$(unzip -Z1 "$zip")"
for name in "${wanted[@]}"; do
    grep -qx "[^/]*/$name" <<<"$listing" || { echo "the release zip has no $name" >&2; false; }
done
echo "== release zip: $zip (${wanted[*]})"

# korvimo-pack.exe --game under Wine writes the page the native one writes
# for the same files, the empty page included.
if [ -d game_page ]; then
    build_preset native korvimo-pack >/dev/null
    game="$(mktemp -d)"
    cp tests/archive_reader/fixtures/*.txt "$game"
    printf 'picture' >"$game/20160839.jpg"
    for files in "" "$game/tours.txt $game/picture.txt $game/handout.txt"; do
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
    echo "== korvimo-pack.exe --game under Wine wrote the native page, empty and for three files"
fi
