# shellcheck shell=bash
# What the package tests share, sourced by each: a scratch folder, failures
# counted so that one run reports them all, and installed programs run in a
# bare environment.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the test: with 1 after any failure, else with the message given.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1"
}

# run_bare FOLDER LIBRARY_FOLDER [NAME=VALUE...] PROGRAM [ARGUMENTS...]
# Runs an installed program in FOLDER with nothing of the caller's
# environment but the display, a home in the scratch folder, the system's
# PATH and LIBRARY_FOLDER as the only LD_LIBRARY_PATH (where the effect
# libraries are found until the player looks in lib/morvex by itself).
run_bare() {
    local folder=$1 libraries=$2
    shift 2
    (cd "$folder" && env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
        XAUTHORITY="${XAUTHORITY:-}" LD_LIBRARY_PATH="$libraries" timeout 120 env "$@")
}
