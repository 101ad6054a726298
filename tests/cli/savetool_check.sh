#!/bin/sh
# savetool check says what the game would do with a save: load it, load it and
# never save over it (a newer build's file), or keep it aside as damaged; each
# with its exit status.
#   savetool_check.sh SAVETOOL FIXTURE CONTENT
tool="$1"
fixture="$2"
content="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

cp "$fixture" "$dir/current"
# The build number of the same length, higher.
perl -pe 's/1\.1\.0/9.1.0/' "$fixture" > "$dir/newer"
head -c 200 "$fixture" > "$dir/cut"

# name, exit status, a line the output must hold
while read -r name want text; do
	out=$("$tool" check "$dir/$name" --content "$content" 2>&1)
	rc=$?
	if [ $rc -ne "$want" ]; then
		echo "FAIL: $name: exit $rc, wanted $want"; printf '%s\n' "$out"; failures=$((failures + 1))
	fi
	if ! printf '%s\n' "$out" | grep -q "$text"; then
		echo "FAIL: $name: no \"$text\" in:"; printf '%s\n' "$out"; failures=$((failures + 1))
	fi
	if [ "$name" != newer ] && printf '%s\n' "$out" | grep -q "newer build"; then
		echo "FAIL: $name: called newer:"; printf '%s\n' "$out"; failures=$((failures + 1))
	fi
done <<CASES
current 0 : loads
newer 0 never saves over it
cut 1 keeps it aside as cut.damaged-
CASES
[ $failures -eq 0 ]
