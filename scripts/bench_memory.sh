#!/usr/bin/env bash
# scripts/bench_memory.sh [RUNS] [SCALE] [SCREEN]: keyfarer's resident memory during a lesson,
# under Xvfb.
# Each run starts a fresh copy of the staged tree with one account logged in straight, picks
# the third lesson of the first course in the choosers that open at start, starts it and types
# a few keys, then reads /proc/PID/status: VmRSS and its parts (anonymous, file pages, shared
# memory). SCALE (default 1) is given to Qt as QT_SCALE_FACTOR; SCREEN, when given, is the
# account's screen mode (0 a window, 1 the work area, a new account's default, 2 the whole
# screen): the frame's window buffer grows with it. Prints each run and the median
# resident size, with TIPP10's resident size at its introduction dialog beside it when TIPP10 is
# installed. Figures only; nothing passes or fails. Needs the staged tree and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
scale=${2:-1}
screen=${3:-}
stage=build/stage/keyfarer
[ -x "$stage/keyfarer" ] || { echo "bench_memory: build first (no $stage/keyfarer)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "bench_memory: needs xdotool" >&2; exit 2; }

work=$(mktemp -d)
X=
cleanup() { [ -n "$X" ] && kill "$X" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for n in $(seq 170 199); do [ -e /tmp/.X11-unix/X$n ] || { D=:$n; break; }; done
Xvfb "$D" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 & X=$!
export DISPLAY=$D
sleep 1

# Waits (at most 20 s) for a visible window of exactly that title.
await() {
  local i
  for i in $(seq 1 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "bench_memory: no window \"$1\"" >&2
  return 1
}
status() { awk '/^(VmRSS|RssAnon|RssFile|RssShmem):/ {printf "%s %.1f MB  ", $1, $2/1024}' "/proc/$1/status"; }
mb() { awk '/^VmRSS:/ {printf "%.1f\n", $2/1024}' "/proc/$1/status"; }
median() { printf "%s\n" "$@" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

kf=()
for r in $(seq 1 "$runs"); do
  run=$work/run$r
  mkdir -p "$run/home" && mkdir -m 700 "$run/xdg"
  cp -a "$stage" "$run/kf"
  "$run/kf/kftool" user create Benchmark --data "$run/kf/Data" >/dev/null
  [ -z "$screen" ] ||
    "$run/kf/kftool" options set "$run/kf/Data/Account/Benchmark.dat" skin "screensize=$screen" >/dev/null
  "$run/kf/kftool" ini write "$run/kf/SysDat/Keyfarer.ini" Login StraightLoginID Benchmark >/dev/null
  HOME=$run/home XDG_RUNTIME_DIR=$run/xdg QT_SCALE_FACTOR=$scale "$run/kf/keyfarer" >/dev/null 2>&1 &
  P=$!
  if await Courses && sleep 0.3 && xdotool key Return &&
     await Lessons && sleep 0.3 && xdotool key Down Down Return; then
    sleep 1.5
    xdotool key Return # the exercise's start notice
    sleep 0.5
    xdotool type --delay 60 "dk fj kd jf dk "
    sleep 1
    echo "run $r: $(status $P)"
    kf+=($(mb $P))
  else
    echo "run $r: the lesson was not reached; not counted"
  fi
  kill $P 2>/dev/null; wait $P 2>/dev/null || true
done
[ ${#kf[@]} -gt 0 ] || { echo "bench_memory: no run reached a lesson" >&2; exit 1; }
echo "keyfarer during a lesson at scale $scale${screen:+, screen mode $screen}: median $(median "${kf[@]}") MB resident (${#kf[@]} runs)"

if command -v tipp10 >/dev/null; then
  mkdir -p "$work/tipp/home" && mkdir -m 700 "$work/tipp/xdg"
  # The first start builds TIPP10's database; the second is measured.
  for pass in warm measure; do
    HOME=$work/tipp/home XDG_RUNTIME_DIR=$work/tipp/xdg QT_SCALE_FACTOR=$scale tipp10 >/dev/null 2>&1 &
    P=$!
    sleep 4
    [ "$pass" = measure ] && echo "tipp10 at its first window: $(mb $P) MB resident"
    kill $P 2>/dev/null; wait $P 2>/dev/null || true
  done
fi
