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

# run_bare FOLDER [NAME=VALUE...] PROGRAM [ARGUMENTS...]
# Runs an installed program in FOLDER with nothing of the caller's
# environment but the display, a home in the scratch folder and the system's
# PATH: the program finds the effect libraries in lib/morvex beside its own
# folder.
run_bare() {
    local folder=$1
    shift
    (cd "$folder" && env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
        XAUTHORITY="${XAUTHORITY:-}" timeout 120 env "$@")
}
