#!/bin/sh
# The game's command line: each wrong value gets a short message naming the
# option and a non-zero exit, before any window or data folder is touched.
#   game_command_line.sh GAME [player|developer]
game="$1"
build="${2:-player}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

# expect EXIT-STATUS TEXT ARGUMENTS...: the exit status must be the one given
# (or any non-zero one for "fail"), the output must hold TEXT and no line may
# be longer than a screen's width.
expect() {
	want="$1"; text="$2"; shift 2
	out=$("$game" --headless --data-dir "$data" "$@" 2>&1)
	rc=$?
	if [ "$want" = fail ] && [ $rc -eq 0 ] || { [ "$want" != fail ] && [ $rc -ne "$want" ]; }; then
		echo "FAIL: $*: exit $rc, wanted $want"; failures=$((failures + 1))
	fi
	if ! printf '%s\n' "$out" | grep -qF -- "$text"; then
		echo "FAIL: $*: no \"$text\" in:"; printf '%s\n' "$out"; failures=$((failures + 1))
	fi
	if printf '%s\n' "$out" | awk 'length > 200 { found = 1 } END { exit !found }'; then
		echo "FAIL: $*: a line longer than 200 characters"; failures=$((failures + 1))
	fi
}

expect fail '"abc" is not a whole number' --frames abc
expect fail '"1.5" is not a whole number' --frames 1.5
expect fail '-1 is out of range: give 0 to 2147483647' --frames -1
expect fail 'is out of range' --frames 99999999999999999999999
expect fail '0 is out of range: give 1 to 2147483647' --battle 0
expect fail '"x" is not a whole number' --battle x
expect fail 'there is no stage 9999' --battle 9999 --frames 1
expect 0 '' --frames 2
# The developers' controls: a player's build does not even know the option.
if [ "$build" = developer ]; then
	expect 0 '' --developer --frames 2
else
	expect fail 'developer' --developer --frames 2
fi

[ $failures -eq 0 ]
