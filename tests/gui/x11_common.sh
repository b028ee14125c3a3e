# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions of the tests that drive the real program on X; sourced, not run.

# Ends the test with the message, and the program started as $pid with it.
fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

# Waits up to a minute until the command succeeds.
within_a_minute() {
    tries=600
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
