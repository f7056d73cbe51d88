#!/usr/bin/env bash
# Windowed soak under Xvfb: starts gribo and drives it with random clicks, Escape and F12 presses,
# focus changes and resizes (xdotool) until the time is up, restarting the game whenever it leaves.
# Any exit that is not a normal quit, and any sanitizer report, fails the soak.
#   scripts/soak.sh GRIBO_BINARY [SECONDS] [LOG_FOLDER]
# Build the binary with -DGRIBO_SANITIZE=ON, or in Release with -D_GLIBCXX_ASSERTIONS, to catch
# memory faults that a plain build survives; with -fsanitize=thread (compile and link flags) to
# catch races between the game's threads (scripts/tsan.supp leaves out the libraries' own).
set -uo pipefail
binary=$(realpath "${1:?usage: scripts/soak.sh GRIBO_BINARY [SECONDS] [LOG_FOLDER]}")
seconds=${2:-1800}
logs=${3:-$(mktemp -d /tmp/gribo-soak.XXXXXX)}
mkdir -p "$logs"

if [ -z "${SOAK_INSIDE_XVFB:-}" ]; then
    export SOAK_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$binary" "$seconds" "$logs"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$(dirname "$(realpath "$0")")/tsan.supp:second_deadlock_stack=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
data="$logs/data"
mkdir -p "$data"
cd "$logs" || exit 1 # F12 screenshots land here

# A second client to take the focus away from the game now and then.
xmessage -geometry 200x80+900+50 "focus thief" >/dev/null 2>&1 &
thief=$!

end=$((SECONDS + seconds))
runs=0
failures=0
while [ $SECONDS -lt $end ]; do
    runs=$((runs + 1))
    "$binary" --data-dir "$data" >"$logs/run-$runs.log" 2>&1 &
    game=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --pid "$game" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    while kill -0 "$game" 2>/dev/null && [ $SECONDS -lt $end ] && [ -n "$window" ]; do
        # Escape is rare: at home it quits, and a short run spends its time booting.
        case $((RANDOM % 20)) in
        0 | 1 | 2 | 3 | 4 | 5 | 6 | 7)
            xdotool mousemove --window "$window" $((RANDOM % 540)) $((RANDOM % 960)) click 1 2>/dev/null ;;
        8) xdotool key --window "$window" Escape 2>/dev/null ;;
        9 | 10) xdotool key --window "$window" F12 2>/dev/null ;;
        11 | 12) xdotool windowfocus "$(xdotool search --pid "$thief" 2>/dev/null | head -n1)" 2>/dev/null ;;
        13 | 14) xdotool windowfocus "$window" 2>/dev/null ;;
        15 | 16) xdotool windowsize "$window" $((200 + RANDOM % 800)) $((200 + RANDOM % 800)) 2>/dev/null ;;
        *) xdotool key --window "$window" space 2>/dev/null ;;
        esac
        sleep "0.$((RANDOM % 4))"
    done
    if kill -0 "$game" 2>/dev/null; then
        kill -TERM "$game"
    fi
    wait "$game"
    code=$?
    # 0 is a normal quit (Escape at home), 143 the soak's own stop at the end.
    if { [ $code -ne 0 ] && [ $code -ne 143 ]; } || grep -qE "Sanitizer|runtime error|corrupted|Assertion" "$logs/run-$runs.log"; then
        failures=$((failures + 1))
        echo "soak: run $runs failed with exit code $code; see $logs/run-$runs.log"
    else
        rm -f "$logs/run-$runs.log"
    fi
    rm -f "$logs"/gribo-*.png
done
kill "$thief" 2>/dev/null
echo "soak: $runs runs in $seconds s, $failures failed; logs in $logs"
[ $failures -eq 0 ]
