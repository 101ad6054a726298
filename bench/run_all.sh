#!/usr/bin/env bash
# Runs every benchmark of bench/ on a release build and prints one line per
# goal with its figure, its ratio and whether it is met. The two sides of a
# comparison run equally often, alternating, and their medians are compared,
# so a load that comes and goes on a shared machine falls on both alike.
#   bench/run_all.sh [build folder, default build/release]
# The figures under a real window system need Xvfb; without it those lines
# say so. RUNS sets the repetitions of each side (default 7), STAGE the
# stage of the memory battle (default: the one with the most enemies).
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${RUNS:-7}"
game="$PWD/$build/game/dicegame"
startup="$PWD/$build/bench/bench_startup"
for program in "$game" "$startup"; do
	[ -x "$program" ] || { echo "missing $program: build the release preset first" >&2; exit 2; }
done
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# One X server for every run under a real window system, started once so
# that its start is in no figure.
have_xvfb=0
xvfb_pid=""
if command -v Xvfb >/dev/null; then
	for display in $(seq 90 120); do
		[ -e "/tmp/.X$display-lock" ] && continue
		Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
		xvfb_pid=$!
		sleep 1
		if kill -0 "$xvfb_pid" 2>/dev/null; then have_xvfb=1; xvfb_display=":$display"; break; fi
	done
fi
trap 'rm -rf "$work"; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT

median() { sort -g | awk '{v[NR]=$1} END {if(NR==0) print "nan"; else if(NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if(b>0) printf "%.2f", a/b; else print "nan"}'; }
atmost() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v != "" && v != "nan" && v+0 <= limit+0) ? "met" : "NOT met"}'; }
atleast() { awk -v v="$1" -v limit="$2" 'BEGIN {print (v != "" && v != "nan" && v+0 >= limit+0) ? "met" : "NOT met"}'; }
now_ns() { date +%s%N; }

# Run a program under a video driver ("dummy", or "x11" in a fresh Xvfb).
under() {
	local driver="$1"; shift
	if [ "$driver" = dummy ]; then
		env -u DISPLAY SDL_VIDEODRIVER=dummy "$@"
	else
		env DISPLAY="$xvfb_display" SDL_VIDEODRIVER=x11 "$@"
	fi
}
# The process id of the program started with this unique argument.
find_pid() {
	local tag="$1" pid="" try=0
	while [ -z "$pid" ] && [ "$try" -lt 200 ]; do
		for candidate in $(pgrep -f -- "$tag"); do
			case "$(cat "/proc/$candidate/comm" 2>/dev/null)" in
				dicegame|bench_startup) pid=$candidate ;;
			esac
		done
		[ -z "$pid" ] && sleep 0.05
		try=$((try + 1))
	done
	echo "$pid"
}
# The peak resident size (kB) of a program, read from the kernel until it ends.
peak_kb() {
	local driver="$1" tag="$2"; shift 2
	under "$driver" "$@" >/dev/null 2>&1 &
	local runner=$! pid peak=0 now
	pid=$(find_pid "$tag")
	while [ -n "$pid" ] && [ -e "/proc/$pid/status" ]; do
		now=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
		[ -n "$now" ] && peak=$now
		sleep 0.1
	done
	wait "$runner" 2>/dev/null
	echo "$peak"
}
drivers() { if [ "$have_xvfb" = 1 ]; then echo dummy x11; else echo dummy; fi; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (uptime: $(uptime | sed 's/.*load/load/'))"
[ "$have_xvfb" = 1 ] || echo "no Xvfb: the lines under a real window system are left out"

# 1. Memory: the peak resident size of a battle of the busiest stage in
# Japanese against a bare SDL program with the same driver.
if [ -z "${STAGE:-}" ] && command -v python3 >/dev/null; then
	STAGE=$(python3 -c 'import json
s=json.load(open("content/stages.json"))["stages"]
print(max(s, key=lambda t: (max((len(b["enemies"]) for g in t.get("enemyGroups", []) for b in g["battles"]), default=0), len({e for g in t.get("enemyGroups", []) for b in g["battles"] for e in b["enemies"]})))["id"])' 2>/dev/null)
fi
stage="${STAGE:-7}"
for driver in $(drivers); do
	: > "$work/mem-game"; : > "$work/mem-raw"
	for ((i = 0; i < 3; ++i)); do
		DICEGAME_LANGUAGE=ja peak_kb "$driver" "$work/data-mem-$i" "$game" --data-dir "$work/data-mem-$i" \
			--battle "$stage" --battle-autoplay --frames 600 >> "$work/mem-game"
		peak_kb "$driver" "$work/raw-mem-$i" "$startup" raw --frames 600 --tag "$work/raw-mem-$i" >> "$work/mem-raw"
	done
	g=$(median < "$work/mem-game"); r=$(median < "$work/mem-raw")
	extra=$(awk -v g="$g" -v r="$r" 'BEGIN {printf "%.1f", (g-r)/1024}')
	echo "1 memory ($driver): battle of stage $stage in Japanese $(awk -v g="$g" 'BEGIN {printf "%.1f", g/1024}') MB peak, bare SDL $(awk -v r="$r" 'BEGIN {printf "%.1f", r/1024}') MB: +$extra MB (goal <= 60), ratio $(ratio "$g" "$r") -- $(atmost "$extra" 60)"
done

# 2. Start-up: the first logo frame against a bare SDL and SDL_ttf program,
# and the longest frame of the logo-to-Home switch. The picture cache is
# filled by one start first, as it is for every start after the first.
for driver in $(drivers); do
	cache="$work/pictures-$driver"
	under "$driver" "$startup" game --cache "$cache" >/dev/null 2>&1
	: > "$work/first-game"; : > "$work/first-raw"; : > "$work/switch"
	for ((i = 0; i < runs; ++i)); do
		under "$driver" "$startup" game --cache "$cache" --since "$(now_ns)" > "$work/out" 2>/dev/null
		awk '/^first_frame_ms/ {print $2}' "$work/out" >> "$work/first-game"
		awk '/^switch_longest_frame_ms/ {print $2}' "$work/out" >> "$work/switch"
		under "$driver" "$startup" raw --since "$(now_ns)" 2>/dev/null | awk '/^first_frame_ms/ {print $2}' >> "$work/first-raw"
	done
	g=$(median < "$work/first-game"); r=$(median < "$work/first-raw"); s=$(median < "$work/switch")
	worst=$(sort -g "$work/switch" | tail -1)
	q=$(ratio "$g" "$r")
	echo "2 start-up ($driver): first logo frame $g ms, bare SDL+SDL_ttf $r ms, ratio $q (goal <= 1.5) -- $(atmost "$q" 1.5)"
	echo "2 switch ($driver): longest logo-to-Home frame median $s ms, worst of $runs $worst ms (goal <= 50) -- $(atmost "$worst" 50)"
done

# The content pack's load, most of what comes before the first logo frame.
if [ -x "$build/bench/bench_content" ]; then
	"$build/bench/bench_content" --benchmark_color=false 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' \
		| grep '^Content load' | sed 's/^/2 start-up: /'
fi

# 3. Idle: the share of one core the game takes on Home once its entry
# animations are over (from the 10th to the 15th second after it starts).
hz=$(getconf CLK_TCK)
for driver in $(drivers); do
	: > "$work/idle"
	for ((i = 0; i < 3; ++i)); do
		data="$work/data-idle-$driver-$i"
		under "$driver" "$game" --data-dir "$data" >/dev/null 2>&1 &
		runner=$!
		pid=$(find_pid "$data")
		sleep 10
		if [ -n "$pid" ] && [ -e "/proc/$pid/stat" ]; then
			a=$(awk '{print $14+$15}' "/proc/$pid/stat"); sleep 5; b=$(awk '{print $14+$15}' "/proc/$pid/stat")
			awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN {printf "%.2f\n", 100*(b-a)/hz/5}' >> "$work/idle"
			kill -TERM "$pid" 2>/dev/null
		fi
		wait "$runner" 2>/dev/null
	done
	c=$(median < "$work/idle")
	echo "3 idle ($driver): Home with nothing moving takes $c % of a core (goal <= 5) -- $(atmost "$c" 5)"
done

# 4. Save and load: a save against a durable raw write of the same bytes, a
# load against a raw read of the file (medians of interleaved repetitions).
# The game loads its file once, at its start, when the file comes from
# storage: the load's goal is read there, the file's pages dropped before each
# load and each raw read. With the file still in the page cache a raw read is
# a copy of a few kilobytes, shorter than making the records the file holds;
# that figure and the load against its floor are reported beside it.
if [ -x "$build/bench/bench_saveload" ]; then
	"$build/bench/bench_saveload" --benchmark_color=false 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' > "$work/saveload.txt"
	s=$(awk '/^Save\/raw durable write:/ {print $4}' "$work/saveload.txt")
	l=$(awk '/^Load\/raw read:/ {print $3}' "$work/saveload.txt")
	d=$(awk '/^Read and decode\/raw read:/ {print $5}' "$work/saveload.txt")
	f=$(awk '/^Load\/\(raw read \+ records made\):/ {print $6}' "$work/saveload.txt")
	c=$(awk '/^Load\/raw read, both from storage:/ {print $6}' "$work/saveload.txt")
	echo "4 save: $(grep '^Save/' "$work/saveload.txt" | sed 's/^Save\/raw durable write: [^ ]* //') ratio $s (goal <= 2) -- $(atmost "$s" 2)"
	echo "4 load, the file read from storage as at a start of the game: $(grep '^Load/raw read, both from storage:' "$work/saveload.txt" | sed 's/^[^:]*: [^ ]* //') ratio $c (goal <= 2) -- $(atmost "$c" 2)"
	echo "4 load, the file in the page cache (reported): $(grep '^Load/raw read:' "$work/saveload.txt" | sed 's/^Load\/raw read: [^ ]* //') ratio $l; read and decode alone ratio $d; against its floor (raw read + records made) $(grep '^Load/(raw' "$work/saveload.txt" | sed 's/^[^(]*([^)]*): [^ ]* //') ratio $f"
fi

# 5. Battles: battles a second over the set, and the cost of a late round of a
# long battle against an early one (flat: at most 1.25 times).
# The figure is one core's: the run is held on one core, since moves between
# cores of unlike speed split the repetitions into two figures far apart.
if [ -x "$build/bench/bench_battles" ]; then
	pin=()
	command -v taskset >/dev/null && pin=(taskset -c "$(( $(nproc) - 1 ))")
	"${pin[@]}" "$build/bench/bench_battles" --benchmark_filter='BM_SeededBattles|BM_RoundCost' --benchmark_repetitions=5 \
		--benchmark_format=json 2>/dev/null > "$work/battles.json"
	b=$(grep '"battles/s"' "$work/battles.json" | sed 's/.*: *//; s/,//' | median)
	echo "5 battles: $(printf '%.0f' "$b" 2>/dev/null || echo "$b") whole seeded battles a second on one core (goal >= 5000) -- $(atleast "$b" 5000)"
	early=$(grep '"early us/round"' "$work/battles.json" | sed 's/.*: *//; s/,//' | median)
	late=$(grep '"late us/round"' "$work/battles.json" | sed 's/.*: *//; s/,//' | median)
	flat=$(ratio "$late" "$early")
	echo "5 rounds: rounds 2-4 $(printf '%.1f' "$early") us, rounds 58-60 $(printf '%.1f' "$late") us, ratio $flat (goal: flat, <= 1.25) -- $(atmost "$flat" 1.25)"
fi

# 6. The frame benchmarks: the game's layers against the same drawing done
# raw, and the game's own share; their closing lines.
for bench in ui_frame battle_frame; do
	[ -x "$build/bench/bench_$bench" ] || continue
	env -u DISPLAY SDL_VIDEODRIVER=dummy "$build/bench/bench_$bench" --benchmark_color=false 2>/dev/null \
		| sed 's/\x1b\[[0-9;]*m//g' | grep -E '^(Widget frame|Battle frame)' | sed "s/^/6 $bench: /"
done
