# Sourced by the capture benchmarks: copy_demo DEMO_DIRECTORY puts a copy of
# the demo, with its libraries and music (scripts/prepare-demo.sh), in a
# temporary folder removed at the end, goes there and sets description to
# its .xml.
copy_demo() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -r "$1" "$work/demo"
    scripts/prepare-demo.sh "$work/demo" build >/dev/null
    description=$(cd "$work/demo" && find . -maxdepth 1 -name '*.xml' | sort | head -n 1)
    cd "$work/demo"
}
