# The native trainer over Qt 6, tested in process on Qt's offscreen platform
# (no display needed) through its real widgets and Qt's own file and font
# choosers. It leaves a screenshot of the window after a load in
# $KORVIMO_BUILD/artifacts.
need_build_tools
need_qt_tools
export KORVIMO_ARTIFACTS="$(realpath -m "$KORVIMO_BUILD")/artifacts"
build_preset qt korvimo window_tests
ctest --test-dir "$KORVIMO_BUILD/qt" --output-on-failure -j "$(nproc)" -L '^window_tests$'
say_why_skipped "$KORVIMO_BUILD/qt"
echo "== screenshot of the native window after a load: $KORVIMO_ARTIFACTS/korvimo-qt-after-load.png"
