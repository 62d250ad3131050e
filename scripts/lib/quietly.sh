# quietly LOG COMMAND...: runs COMMAND with its output in the file LOG, and
# shows that output only when COMMAND fails: the compiler's and CMake's
# messages, without Ninja's progress lines. Meanwhile a line tells how it
# goes (with_progress).
quietly() {
    local log=$1 status=0
    shift
    with_progress "$log" "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        grep -v '^\[[0-9]*/[0-9]*\] ' "$log" >&2 || true
        echo "($* failed with status $status; its whole output is in $log)" >&2
    fi
    return "$status"
}

# with_progress LOG COMMAND...: runs COMMAND with its output in the file LOG,
# so that a long step is never silent: on a terminal one line on standard
# error shows how long it has run and the last line it wrote; elsewhere such
# a line comes every five minutes. COMMAND runs in the foreground, so that
# Ctrl+C reaches it; only the line is drawn beside it.
with_progress() {
    local log=$1 status=0 ticker
    shift
    : >"$log"
    show_progress "$log" "$$" &
    ticker=$!
    "$@" >"$log" 2>&1 || status=$?
    kill "$ticker" 2>/dev/null || true
    wait "$ticker" 2>/dev/null || true
    if [ -t 2 ]; then
        printf '\r\033[K' >&2
    fi
    return "$status"
}

# show_progress LOG PARENT: the line of with_progress, until PARENT ends.
show_progress() {
    local log=$1 parent=$2 started=$SECONDS next=$((SECONDS + 300)) last
    while kill -0 "$parent" 2>/dev/null; do
        sleep 1
        last=$(tail -n 1 "$log" 2>/dev/null | tr -d '\r' | cut -c 1-60)
        if [ -t 2 ]; then
            printf '\r\033[K  %d s: %s' $((SECONDS - started)) "$last" >&2
        elif [ "$SECONDS" -ge "$next" ]; then
            echo "  $(((SECONDS - started) / 60)) min: $last" >&2
            next=$((next + 300))
        fi
    done
}
