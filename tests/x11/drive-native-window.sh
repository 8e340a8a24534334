#!/usr/bin/env bash
# Drives the native trainer from outside, as a user would, on the X display
# in DISPLAY (a bare Xvfb without a window manager will do): finds its window
# by its caption, clicks its buttons, types file names into its file chooser,
# and looks at what it shows. It checks the caption, the fixed 609 x 396
# client area and the icon, a load of two files, the answer shown in green,
# and that the HTML button writes a pack byte-identical to korvimo-pack's for
# the same files. Screenshots go to ARTIFACTS.
#
#   drive-native-window.sh KORVIMO KORVIMO_PACK WORK_FOLDER ARTIFACTS
set -euo pipefail
korvimo="$(realpath "$1")"
pack="$(realpath "$2")"
work="$(realpath -m "$3")"
artifacts="$(realpath -m "$4")"

fail() {
    echo "native window check: $*" >&2
    [ -n "${window:-}" ] && import -window root "$artifacts/native-window-failure.png" 2>/dev/null &&
        echo "native window check: the screen as it was: $artifacts/native-window-failure.png" >&2
    exit 1
}
# within_a_minute COMMAND...: retries the command until it succeeds, for up
# to a minute: on a busy machine the window and its chooser may take many
# seconds to come (over ten were seen), and a passing run never waits long.
within_a_minute() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# wait_for WHAT COMMAND...: the same, failing the check with WHAT.
wait_for() {
    local what="$1"
    shift
    within_a_minute "$@" || fail "$what"
}

rm -rf "$work"
mkdir -p "$work/start" "$work/questions" "$work/pack" "$artifacts"
rm -f "$artifacts"/native-window-*.png
# Two small question files in Windows-1251, as a quiz club would write them.
iconv -f UTF-8 -t WINDOWS-1251 >"$work/questions/first.txt" <<'TEXT'
Турнир «Весна»

Вопрос 1: Столица Франции?
Ответ: Париж.

Вопрос 2: Сколько ног у паука?
Ответ: восемь.
TEXT
iconv -f UTF-8 -t WINDOWS-1251 >"$work/questions/second.txt" <<'TEXT'
Вопрос 1: Какого цвета ясное небо?
Ответ: голубого.
TEXT

cd "$work/start"
"$korvimo" >"$work/korvimo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

caption="Тренинг «Korvimo»"
# Looked for again and again rather than with --sync, which gives up when a
# window of the starting program comes and goes while it looks.
find_window() {
    window="$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)"
    [ -n "$window" ]
}
within_a_minute find_window || fail "no window captioned $caption within a minute"
geometry="$(xwininfo -id "$window")"
size="$(awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' <<<"$geometry")"
[ "$size" = 609x396 ] || fail "the client area is $size, not 609x396"
hints="$(xprop -id "$window" WM_NORMAL_HINTS)"
grep -q 'minimum size: 609 by 396' <<<"$hints" && grep -q 'maximum size: 609 by 396' <<<"$hints" ||
    fail "the window can be resized: $hints"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window does not carry the program's 32 x 32 icon"
echo "== window $window: \"$caption\", client area $size, fixed, with the program's icon"

# click LEFT TOP WIDTH HEIGHT: the middle of a control, in client pixels.
click() {
    xdotool mousemove --window "$window" $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1
}
# The window that has the keyboard, when it is one of the program's other
# than its main window: a box the program opened (it gives the box the
# keyboard itself, with or without a window manager).
box() {
    local focus
    focus="$(xdotool getwindowfocus 2>/dev/null)" || return 0
    [ "$focus" != "$window" ] && xdotool getwindowpid "$focus" 2>/dev/null | grep -qx "$pid" && echo "$focus"
    return 0
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Pixels of the display's area in the window's picture whose colour passes the awk test.
count_pixels() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop 593x289+8+40 +repage txt:- |
        awk -F'[(),]' -v test="$1" 'NR > 1 {
            r = $3 + 0; g = $4 + 0; b = $5 + 0  # "x,y: (r,g,b) ..."
            if (test == "green" && g >= 90 && r <= 70 && b <= 70) n++
            if (test == "dark" && r <= 90 && g <= 90 && b <= 90) n++
        } END { print n + 0 }'
}

click 8 8 441 25  # Button1, the load button
# Asked again on every try (an argument "$(box)" would be asked only once).
has_box() { [ -n "$(box)" ]; }
wait_for "the load button opened no file chooser" has_box
chooser="$(box)"
echo "== file chooser $chooser: \"$(xdotool getwindowname "$chooser")\", the cursor in its name box"
sleep 0.5
xdotool type --delay 15 "$work/questions"
xdotool key Return
sleep 1
xdotool type --delay 15 '"first.txt" "second.txt"'
xdotool key Return
wait_for "the file chooser did not close on the typed names" eval '! viewable "$chooser"'
shows_question() {
    dark="$(count_pixels dark)"
    green="$(count_pixels green)"
    [ "$dark" -gt 200 ] && [ "$green" -eq 0 ]
}
within_a_minute shows_question || fail "after the load the display shows $dark dark and $green green pixels"
import -window "$window" "$artifacts/native-window-after-load.png"
echo "== loaded two files: question 1 in black ($dark dark pixels)"

click 208 336 209 25  # Button4, show answer
shows_answer() {
    green="$(count_pixels green)"
    [ "$green" -gt 100 ]
}
within_a_minute shows_answer || fail "Show answer shows $green green pixels"
import -window "$window" "$artifacts/native-window-answer.png"
echo "== the answer in green ($green green pixels)"

click 8 368 193 25  # Button6, the HTML pack beside the chosen files
wait_for "the HTML button wrote no pack beside the chosen files" test -s "$work/questions/Korvimo_Q3.html"
sleep 0.5
[ -z "$(ls -A "$work/start")" ] || fail "pages were written where the program started: $(ls "$work/start")"
"$pack" -o "$work/pack" "$work/questions/first.txt" "$work/questions/second.txt" >/dev/null
for page in "$work"/pack/*.html; do
    cmp "$page" "$work/questions/$(basename "$page")" || fail "$(basename "$page") differs from korvimo-pack's"
done
# Every page starts with the policy that keeps a question file's script from running.
opening="<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'\"></HEAD><BODY>"
for page in "$work"/questions/*.html; do
    [ "$(head -c "${#opening}" "$page")" = "$opening" ] || fail "$(basename "$page") does not start with the script policy"
done
[ "$(ls "$work"/questions/*.html | wc -l)" -eq "$(ls "$work"/pack/*.html | wc -l)" ] ||
    fail "the window wrote other pages than korvimo-pack"
echo "== the HTML pack ($(ls "$work"/pack/*.html | wc -l) pages) is byte for byte korvimo-pack's"

kill -0 "$pid" 2>/dev/null || fail "korvimo ended during the check"
