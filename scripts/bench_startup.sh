#!/usr/bin/env bash
# scripts/bench_startup.sh [ROUNDS] [RUNS]: time from exec to the first visible window, keyfarer
# (its login dialog with one account) beside TIPP10 (its introduction dialog, home kept between
# starts so it is measured warm), in ROUNDS interleaved rounds of RUNS starts each under Xvfb,
# and the resident memory of keyfarer's login dialog. Figures only; nothing passes or fails.
# Needs the staged tree (./scripts/build.sh build) and installs TIPP10 when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-4}
runs=${2:-8}
ttw=../shared/time-to-window.sh
[ -x "$ttw" ] || ttw=$(dirname "$0")/../../shared/time-to-window.sh
stage=build/stage/keyfarer
[ -x "$stage/keyfarer" ] || { echo "bench_startup: build first (no $stage/keyfarer)" >&2; exit 2; }
if ! command -v tipp10 >/dev/null || ! command -v xdotool >/dev/null; then
  echo "bench_startup: installing tipp10, its SQLite driver and xdotool for the comparison" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq tipp10 libqt6sql6-sqlite xdotool >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$stage" "$work/keyfarer"
"$work/keyfarer/kftool" user create Benchmark --data "$work/keyfarer/Data" >/dev/null

kf=() tp=()
for r in $(seq 1 "$rounds"); do
  kf+=($(bash "$ttw" "$runs" "$work/keyfarer/keyfarer" 2>&1 >/dev/null | sed -n 's/^all: //p'))
  tp+=($(TTW_HOME="$work/tipp-home" bash "$ttw" "$runs" tipp10 2>&1 >/dev/null | sed -n 's/^all: //p'))
done
median() { printf "%s\n" "$@" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
echo "time to first window (ms, median of ${#kf[@]} / ${#tp[@]} starts, $rounds interleaved rounds)"
echo "keyfarer  $(median "${kf[@]}")"
echo "tipp10    $(median "${tp[@]}")"

# Resident memory of keyfarer at its login dialog.
for n in $(seq 170 199); do [ -e /tmp/.X11-unix/X$n ] || { D=:$n; break; }; done
Xvfb "$D" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & X=$!
sleep 1
mkdir -p -m 700 "$work/run"
DISPLAY=$D XDG_RUNTIME_DIR=$work/run "$work/keyfarer/keyfarer" >/dev/null 2>&1 & P=$!
sleep 3
echo "keyfarer login dialog resident: $(awk '/VmRSS/ {print int($2/1024) " MB"}' /proc/$P/status)"
kill $P 2>/dev/null; wait $P 2>/dev/null || true
kill $X
