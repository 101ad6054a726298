#!/bin/sh
# savetool reads only a regular save file of a sane size: a pipe, a link to an
# endless device, a folder or a huge file in place of the save is refused at
# once (the timeout catches a tool that would block or read forever).
#   savetool_special_files.sh SAVETOOL
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
mkfifo "$dir/pipe"
ln -s /dev/zero "$dir/endless"
mkdir "$dir/folder"
truncate -s 17M "$dir/huge"

for name in pipe endless folder huge; do
	for command in dump check; do
		out=$(timeout 20 "$tool" $command "$dir/$name" 2>&1)
		rc=$?
		if [ $rc -ne 1 ]; then
			echo "FAIL: $command $name: exit $rc, wanted 1"; failures=$((failures + 1))
		fi
		if ! printf '%s\n' "$out" | grep -q "cannot be read: "; then
			echo "FAIL: $command $name: no reason given:"; printf '%s\n' "$out"; failures=$((failures + 1))
		fi
	done
done
[ $failures -eq 0 ]
