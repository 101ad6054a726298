#!/bin/sh
# contenttool on a copy of the pack: recording ids adds what is missing and
# nothing else, and is refused while the pack breaks the ledger (which
# contentcheck names); drop-stats and table-odds give one set of figures per
# seed, adding up.
#   contenttool.sh CONTENTTOOL CONTENTCHECK CONTENT
tool="$1"
check="$2"
content="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; [ -f "$dir/out" ] && cat "$dir/out"; failures=$((failures + 1)); }
cp -r "$content" "$dir/pack"
ledger="$dir/pack/released-ids.json"

# Recording adds the pack's ids not released yet (definitions added since the
# last build shipped); recording again changes nothing; an id missing from
# the ledger is added back where it was.
"$tool" record-ids "$dir/pack" > "$dir/out" 2>&1 || fail "record-ids: exit $?"
cp "$ledger" "$dir/released"
"$tool" record-ids "$dir/pack" > "$dir/out" 2>&1 || fail "record-ids: exit $?"
grep -q ": every id already recorded" "$dir/out" || fail "recording again found new ids"
cmp -s "$dir/released" "$ledger" || fail "recording again changed the ledger"
sed -i '/^\t\t"12": "GoldKey",$/d' "$ledger"
cmp -s "$dir/released" "$ledger" && fail "the test did not take an id out"
"$tool" record-ids "$dir/pack" > "$dir/out" 2>&1 || fail "record-ids: exit $?"
grep -q ": 1 id recorded" "$dir/out" || fail "not one id recorded"
cmp -s "$dir/released" "$ledger" || fail "the id was not recorded as it was"

# Id 1 released as another item: the checker names it, recording refuses and
# leaves the ledger as it is.
sed -i 's/^\t\t"1": "Gold",$/\t\t"1": "Copper",/' "$ledger"
cp "$ledger" "$dir/edited"
"$check" "$dir/pack" > "$dir/out" 2>&1 && fail "contentcheck passed a renumbered id"
grep -q 'items: id 1 was released as "Copper" and now names "Gold"' "$dir/out" || fail "contentcheck did not name it"
"$tool" record-ids "$dir/pack" > "$dir/out" 2>&1 && fail "record-ids recorded over a renumbered id"
cmp -s "$dir/edited" "$ledger" || fail "record-ids changed the ledger it refused"

# One seed, one set of figures; every draw is counted once.
"$tool" drop-stats --content "$content" --stage 15 --draws 500 --seed 4 > "$dir/a" 2>&1 || fail "drop-stats: exit $?"
"$tool" drop-stats --content "$content" --stage 15 --draws 500 --seed 4 > "$dir/b" 2>&1
cmp -s "$dir/a" "$dir/b" || fail "drop-stats gave two sets of figures for one seed"
counted=$(awk 'NR > 1 && $1 ~ /^[0-9]+$/ { sum += $1 } END { print sum }' "$dir/a")
[ "$counted" = 500 ] || { fail "drop-stats counted $counted of 500 draws"; cat "$dir/a"; }
"$tool" table-odds --content "$content" 30 --draws 300 --seed 4 > "$dir/a" 2>&1 || fail "table-odds: exit $?"
awk 'NR > 1 { chance += $1; drawn += $NF } END { exit !(chance > 99.99 && chance < 100.01 && drawn == 300) }' "$dir/a" \
	|| { fail "table-odds: the chances do not make 100% or the draws 300"; cat "$dir/a"; }
"$tool" table-odds --content "$content" 99999 > "$dir/out" 2>&1 && fail "table-odds of no table"
"$tool" drop-stats --content "$content" --stage 99999 > "$dir/out" 2>&1 && fail "drop-stats of no stage"
[ $failures -eq 0 ]
