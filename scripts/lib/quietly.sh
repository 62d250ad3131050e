# quietly LOG COMMAND...: runs COMMAND with its output in the file LOG, and
# shows that output only when COMMAND fails: the compiler's and CMake's
# messages, without Ninja's progress lines.
quietly() {
    local log=$1 status=0
    shift
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        grep -v '^\[[0-9]*/[0-9]*\] ' "$log" >&2 || true
        echo "($* failed with status $status; its whole output is in $log)" >&2
    fi
    return "$status"
}
