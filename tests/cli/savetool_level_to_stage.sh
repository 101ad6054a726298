#!/bin/sh
# savetool level-to-stage writes a tester's account at a stage into a folder,
# one the game loads, and never over a save already there without --overwrite.
#   savetool_level_to_stage.sh SAVETOOL CONTENT
tool="$1"
content="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
level() { "$tool" level-to-stage --content "$content" --seed 7 "$@" > "$dir/out" 2>&1; }

# A new folder: written, loadable, at the stage asked for.
level --stage 15 --data-dir "$dir/qa" || { fail "new folder: exit $?"; cat "$dir/out"; }
"$tool" check "$dir/qa/playerInfo.dat" --content "$content" > "$dir/check" 2>&1
grep -q ": loads$" "$dir/check" || { fail "the save does not load as it is"; cat "$dir/check"; }
grep -q "out of range" "$dir/check" && { fail "the save holds values out of range"; cat "$dir/check"; }
"$tool" dump "$dir/qa/playerInfo.dat" | grep -q '"currentStageID": 15,' || fail "the save is not at stage 15"

# A save already there is left as it is, and so is a folder with only a backup.
cp "$dir/qa/playerInfo.dat" "$dir/before"
level --stage 3 --data-dir "$dir/qa" && fail "wrote over a save without --overwrite"
grep -q "give --overwrite" "$dir/out" || { fail "no reason given"; cat "$dir/out"; }
cmp -s "$dir/before" "$dir/qa/playerInfo.dat" || fail "the save changed"
mkdir "$dir/backup" && cp "$dir/before" "$dir/backup/playerInfo.dat.bak"
level --stage 3 --data-dir "$dir/backup" && fail "wrote beside a backup without --overwrite"
[ -e "$dir/backup/playerInfo.dat" ] && fail "a save appeared beside the backup"

# With --overwrite the account there is levelled to the new stage.
level --stage 3 --data-dir "$dir/qa" --overwrite || { fail "--overwrite: exit $?"; cat "$dir/out"; }
"$tool" dump "$dir/qa/playerInfo.dat" | grep -q '"currentStageID": 3,' || fail "the save is not at stage 3"

# A file where the folder should be is left alone.
echo "notes" > "$dir/file"
level --stage 3 --data-dir "$dir/file" && fail "a file taken for a folder"
[ "$(cat "$dir/file")" = notes ] || fail "the file changed"

# A stage the campaign does not have writes nothing.
level --stage 9999 --data-dir "$dir/none" && fail "stage 9999 accepted"
[ -e "$dir/none/playerInfo.dat" ] && fail "stage 9999 wrote a save"
[ $failures -eq 0 ]
