# The same tests, and the Windows programs, cross-compiled and run under Wine
# in a virtual display. The end-to-end tests drive the real korvimo.exe there
# and leave a screenshot of its window in $KORVIMO_BUILD/artifacts.
need_build_tools
need_windows_tools
need_packages x11-utils imagemagick
start_virtual_display
setup_test_wine
# Wine may leave a console host behind (for a program listed or killed
# without a console of its own) that holds this step's output open: every
# program of the tests' Wine ends with the step, and then the display.
trap 'wineserver -k 2>/dev/null || true; kill "${KORVIMO_XVFB_PID:-}" 2>/dev/null || true' EXIT
export KORVIMO_ARTIFACTS="$(realpath -m "$KORVIMO_BUILD")/artifacts"
rm -f "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
build_preset windows
test_preset windows
convert "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp" "$KORVIMO_ARTIFACTS/korvimo-after-load.png"
rm "$KORVIMO_ARTIFACTS/korvimo-after-load.bmp"
echo "== screenshot of the window after a load: $KORVIMO_ARTIFACTS/korvimo-after-load.png"
