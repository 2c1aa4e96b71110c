#!/usr/bin/env bash
# scripts/bench_keylatency.sh [ROUNDS] [KEYS]: key-to-screen latency of keyfarer in a lesson beside
# TIPP10 in a lesson, measured from outside under Xvfb by the shared meter (key_latency.py): a key
# pressed through XTEST, then the time until the pixels of the text card change (at least 120 of
# them, so that the animated pointer under the current character does not count).
# ROUNDS (default 3) interleaved rounds, each program started fresh in each round; KEYS (default
# 112) keys a round, a wrong key every tenth, and in keyfarer's lesson a page turn every 45 keys.
# Prints each round's figures and, per program, p50, p90, p99 and max over all rounds, beside the
# meter's own floor (its instant window). Figures only; nothing passes or fails.
# Needs the staged tree (./scripts/build.sh build); installs TIPP10, python3-xlib and xdotool when
# they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
keys=${2:-112}
meter=../shared/key_latency.py
[ -f "$meter" ] || meter=$(dirname "$0")/../../shared/key_latency.py
stage=build/stage/keyfarer
[ -x "$stage/keyfarer" ] || { echo "bench_keylatency: build first (no $stage/keyfarer)" >&2; exit 2; }
if ! command -v tipp10 >/dev/null || ! command -v xdotool >/dev/null || ! command -v sqlite3 >/dev/null ||
   ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "bench_keylatency: installing tipp10, python3-xlib, xdotool and sqlite3 for the comparison" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq tipp10 libqt6sql6-sqlite python3-xlib xdotool \
    sqlite3 >/dev/null
fi

# Typed text: "kdkd dkdk " with a wrong q for the tenth key. TIPP10 is given exactly that text
# as an own lesson, with wrong keys let through like keyfarer's default, so both advance alike.
text="kdkd dkdq "
# Both programs run from memory (/dev/shm when there is one): TIPP10 builds its database with a
# sync for each step at its first start, which a busy disk stretches to minutes.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d -p "$shm")
X= P=
cleanup() {
  [ -n "$P" ] && kill "$P" 2>/dev/null
  [ -n "$X" ] && kill "$X" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 172 199); do [ -e /tmp/.X11-unix/X$n ] || { D=:$n; break; }; done
Xvfb "$D" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 & X=$!
export DISPLAY=$D
sleep 1

# Waits (at most 60 s: TIPP10 builds its database at its first start) for a visible window
# whose title (--name) or class (--class) matches.
await() {
  local i w
  for i in $(seq 1 600); do
    w=$(xdotool search --onlyvisible "$1" "$2" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "bench_keylatency: no window $2" >&2
  return 1
}
stop() { kill "$P" 2>/dev/null; wait "$P" 2>/dev/null || true; P=; }

# TIPP10's home, made once: its first start builds the database, which then gets the own lesson.
tipp=$work/tipp-home
mkdir -p "$tipp/run" && chmod 700 "$tipp/run"
HOME=$tipp XDG_RUNTIME_DIR=$tipp/run tipp10 >/dev/null 2>&1 & P=$!
await --name '^Introduction$' >/dev/null
sleep 1
stop
db=$tipp/.local/share/TIPP10/TIPP10/tipp10v2.db
conf=$tipp/.config/TIPP10/TIPP10.conf
line=$(printf 'kdkd dkdk %.0s' $(seq 1 60))
sqlite3 "$db" "INSERT INTO own_list VALUES (9001, 'Latency', 'Latency', 0);
               INSERT INTO own_content (content_text, content_lesson) VALUES ('${line% }', 9001);"
# Its settings after the first start hold only the language; the lesson page opens on that own
# lesson, and wrong keys are not blocked.
printf '\n[error]\ncheck_stop=false\n\n[lesson]\nlist_own=9001\ntab_current=2\n' >>"$conf"

measure() { # PROGRAM ROUND WINDOW RECT
  /usr/bin/python3 "$meter" --window "$3" --rect "$4" --min-pixels 120 --text "$text" -n "$keys" \
    --label "$1" --csv "$work/$1.csv" -q | tail -2 | sed "s/^/$1 round $2: /"
}

kf_round() {
  local run=$work/kf$1 w
  mkdir -p "$run/home" && mkdir -m 700 "$run/xdg"
  cp -a "$stage" "$run/kf"
  "$run/kf/kftool" user create Benchmark --data "$run/kf/Data" >/dev/null
  "$run/kf/kftool" ini write "$run/kf/SysDat/Keyfarer.ini" Login StraightLoginID Benchmark >/dev/null
  HOME=$run/home XDG_RUNTIME_DIR=$run/xdg "$run/kf/keyfarer" >/dev/null 2>&1 & P=$!
  # The third lesson of the first course, from the choosers that open at start.
  await --name '^Courses$' >/dev/null && sleep 0.3 && xdotool key Return
  await --name '^Lessons$' >/dev/null && sleep 0.3 && xdotool key Down Down Return
  sleep 1.5
  xdotool key Return # the exercise's start notice
  sleep 0.5
  w=$(await --name '^Keyfarer$')
  # The text card: the desk (800 x 572) stands in the middle of the frame, the card at 105,59.
  eval "$(xdotool getwindowgeometry --shell "$w")"
  measure keyfarer "$1" "$w" "470x230+$(( (WIDTH - 800) / 2 + 105 ))+$(( (HEIGHT - 572) / 2 + 59 ))"
  stop
  rm -rf "$run"
}

tipp_round() {
  local home=$work/tipp$1 w
  cp -a "$tipp" "$home"
  HOME=$home XDG_RUNTIME_DIR=$home/run tipp10 >/dev/null 2>&1 & P=$!
  await --name '^Introduction$' >/dev/null && sleep 0.5 && xdotool key Return
  # The main window carries its title only as the newer property, so it is found by its class
  # once the introduction is gone.
  while xdotool search --onlyvisible --name '^Introduction$' >/dev/null 2>&1; do sleep 0.1; done
  w=$(await --class '^tipp10$')
  sleep 1
  xdotool mousemove --window "$w" 698 498 click 1 # Start Training
  sleep 1.5
  xdotool key space # TIPP10's start key
  sleep 0.5
  xdotool mousemove 0 0
  measure tipp10 "$1" "$w" "590x35+80+68"
  stop
  rm -rf "$home"
}

echo "the meter's own floor: $(/usr/bin/python3 "$meter" --selftest -n 100 -q | tail -1)"
for r in $(seq 1 "$rounds"); do
  kf_round "$r"
  tipp_round "$r"
done

echo "over all rounds ($rounds x $keys keys, a wrong key every tenth; keyfarer turns a page every 45):"
for prog in keyfarer tipp10; do
  t=$(awk -F, '$3 == "key" && $6 == "timeout"' "$work/$prog.csv" | wc -l)
  awk -F, '$3 == "key" && $6 == "ok" { print $5 }' "$work/$prog.csv" | sort -n |
    awk -v prog="$prog" -v t="$t" '
      { v[++n] = $1 }
      function rank(p,  k) { k = int(p / 100 * n); if (k < p / 100 * n) k++; if (k < 1) k = 1; return v[k] }
      END {
        printf "%-9s p50 %.2f ms  p90 %.2f ms  p99 %.2f ms  max %.2f ms  n %d  time-outs %d\n",
               prog, rank(50), rank(90), rank(99), v[n], n, t
      }'
done
