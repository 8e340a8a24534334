# The native window driven from outside as a user would drive it: on a real
# X display (a virtual one without a window manager), xdotool finds it by its
# caption, clicks its buttons and types file names into its chooser; see
# tests/x11/drive-native-window.sh. Its screenshots go to $KORVIMO_BUILD/artifacts.
need_compiler
need_qt_tools
need_packages xdotool x11-utils imagemagick
start_virtual_display
build_preset linux korvimo korvimo-pack
tests/x11/drive-native-window.sh "$KORVIMO_BUILD/linux/app/korvimo" "$KORVIMO_BUILD/linux/korvimo_pack/korvimo-pack" \
    "$KORVIMO_BUILD/native-window" "$KORVIMO_BUILD/artifacts"
