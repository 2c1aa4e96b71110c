#!/usr/bin/env bash
# A classroom on one shared folder, for real: an sshd on the loopback address (a throw-away
# host key and user key) serves one folder, mounted twice over SSHFS as the folders of two
# computers. Each "computer" is a process with a host name of its own (a UTS namespace).
#   1. The teacher imports the class (kftool class import) through computer 1's mount.
#   2. Ann logs in and types on computer 1.
#   3. Ann is refused on computer 2, with computer 1's name.
#   4. Ben types on computer 2 at the same time.
#   5. Computer 1 is killed (-9); its lock goes stale and computer 2 takes it over for Ann.
#   6. The teacher's export (kftool class export, through computer 2's mount) holds every
#      result either computer reported saved, each whole, and no account lock is left behind.
# Where the machine cannot run sshd, mount FUSE or give a process its own host name, the test
# says so and exits 77 (skipped).
#
#   classroom_sshfs_test.sh KFTOOL CLASSROOMPC STAGE
set -u

kftool=$1
pc=$2
stage=$3

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}

sshd=$(command -v sshd || echo /usr/sbin/sshd)
fusermount=$(command -v fusermount3 || command -v fusermount || true)
[ -x "$sshd" ] || skip "no sshd (package openssh-server)"
command -v sshfs >/dev/null || skip "no sshfs (package sshfs)"
command -v ssh-keygen >/dev/null || skip "no ssh-keygen (package openssh-client)"
[ -n "$fusermount" ] || skip "no fusermount (package fuse3)"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "no usable /dev/fuse: FUSE cannot be mounted here"

work=$(mktemp -d "${TMPDIR:-/tmp}/kf-classroom-XXXXXX")
sshd_pid=
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
  for m in "$work/pc1" "$work/pc2"; do
    mountpoint -q "$m" 2>/dev/null && "$fusermount" -u -z "$m" 2>/dev/null
  done
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# --- a computer of its own: a host name in a new UTS namespace (a user namespace where
# unprivileged)
if unshare -u true 2>/dev/null; then
  uts=(unshare -u)
elif unshare -r -u true 2>/dev/null; then
  uts=(unshare -r -u)
else
  skip "cannot give a process its own host name (unshare -u)"
fi
on() { # on HOST COMMAND...: becomes COMMAND run as computer HOST (call it in a subshell)
  local host=$1
  shift
  exec "${uts[@]}" sh -c 'hostname "$0" && exec "$@"' "$host" "$@"
}

# --- the server
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key" || fail "ssh-keygen"
ssh-keygen -q -t ed25519 -N '' -f "$work/user_key" || fail "ssh-keygen"
cp "$work/user_key.pub" "$work/authorized_keys"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/host_key
PidFile $work/sshd.pid
AuthorizedKeysFile $work/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
LogLevel ERROR
EOF
# sshd started by root wants its privilege separation folder.
[ "$(id -u)" = 0 ] && [ ! -d /run/sshd ] && mkdir -p -m 0755 /run/sshd
"$sshd" -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
sshd_pid=$!
echo "[127.0.0.1]:$port $(cat "$work/host_key.pub")" >"$work/known_hosts"
ssh_cmd="ssh -F /dev/null -p $port -i $work/user_key -o IdentitiesOnly=yes -o BatchMode=yes -o UserKnownHostsFile=$work/known_hosts -o StrictHostKeyChecking=yes"
user=$(id -un)
up=no
for _ in $(seq 50); do
  if $ssh_cmd "$user@127.0.0.1" true 2>/dev/null; then up=yes; break; fi
  sleep 0.1
done
[ $up = yes ] || skip "cannot run sshd on 127.0.0.1: $(head -c 300 "$work/sshd.log")"

# --- one folder, mounted twice
mkdir -p "$work/server/Data/Account" "$work/pc1" "$work/pc2"
cp "$stage/Data/Account/DefConfig.ini" "$work/server/Data/Account/" || fail "no staged DefConfig.ini"
cp -r "$stage/Data/KBLayout" "$work/server/Data/"
for m in pc1 pc2; do
  sshfs -o ssh_command="$ssh_cmd" "$user@127.0.0.1:$work/server" "$work/$m" 2>"$work/sshfs-$m.log" ||
    skip "cannot mount FUSE over SSHFS: $(head -c 300 "$work/sshfs-$m.log")"
done
data1=$work/pc1/Data
data2=$work/pc2/Data

# --- 1. the class list
printf 'name,full_name\nann,Ann Archer\nben,Ben Baker\n' >"$work/roster.csv"
out=$("$kftool" class import "$work/roster.csv" --data "$data1" 2>&1) || fail "class import: $out"
[ "$out" = $'created ann\ncreated ben' ] || fail "class import said: $out"

# --- 2. Ann on computer 1 (types until she is cut off)
on pc1 "$pc" "$data1" ann 100000 a1 --stale 3 --pace 30 >"$work/pc1-ann.out" 2>&1 &
pc1=$!
pids+=($pc1)
for _ in $(seq 200); do
  [ "$(grep -c '^saved ' "$work/pc1-ann.out")" -ge 5 ] && break
  kill -0 $pc1 2>/dev/null || break
  sleep 0.05
done
grep -q '^logged in on pc1$' "$work/pc1-ann.out" || fail "Ann on computer 1: $(cat "$work/pc1-ann.out")"

# --- 3. Ann refused on computer 2, naming computer 1
(on pc2 "$pc" "$data2" ann 5 x --stale 3) >"$work/pc2-ann.out" 2>&1
code=$?
[ $code = 3 ] || fail "Ann on computer 2 while logged in on computer 1 (exit $code): $(cat "$work/pc2-ann.out")"
grep -q '^refused: the account is in use on the computer "pc1" since [0-9-]* [0-9:]*$' "$work/pc2-ann.out" ||
  fail "the refusal does not name computer 1: $(cat "$work/pc2-ann.out")"

# --- 4. Ben on computer 2, at the same time
on pc2 "$pc" "$data2" ben 40 b --stale 3 --pace 30 >"$work/pc2-ben.out" 2>&1 &
ben=$!
pids+=($ben)
sleep 0.3

# --- 5. computer 1 cut off; its lock taken over from computer 2 once stale
kill -9 $pc1
wait $pc1 2>/dev/null
ann1=$(grep -c '^saved ' "$work/pc1-ann.out")
taken=no
for _ in $(seq 40); do
  (on pc2 "$pc" "$data2" ann 10 a2 --stale 3 --take-over) >"$work/pc2-ann2.out" 2>&1
  code=$?
  if [ $code = 0 ]; then taken=yes; break; fi
  [ $code = 3 ] || fail "Ann on computer 2 after the cut (exit $code): $(cat "$work/pc2-ann2.out")"
  sleep 0.25
done
[ $taken = yes ] || fail "computer 1's lock was never offered for take-over: $(cat "$work/pc2-ann2.out"); lock: $(ls -l --time-style=+%T "$work/server/Data/Account"; date +%T)"
grep -q '^taking over: the account was in use on the computer "pc1"' "$work/pc2-ann2.out" ||
  fail "the take-over does not name computer 1: $(cat "$work/pc2-ann2.out")"
wait $ben
code=$?
[ $code = 0 ] || fail "Ben on computer 2 (exit $code): $(cat "$work/pc2-ben.out")"

# --- 6. the teacher's export sees everything saved, whole
"$kftool" class export --data "$data2" --csv "$work/class.csv" >/dev/null 2>"$work/export.err" ||
  fail "class export: $(cat "$work/export.err")"
results() { # the results column of a pupil's row
  awk -F, -v who="$1" '$1 == who { print $3 }' "$work/class.csv"
}
ann=$(results ann)
ben_n=$(results ben)
# A result stored by computer 1 just before it was killed may not have been reported yet.
[ "$ann" = $((ann1 + 10)) ] || [ "$ann" = $((ann1 + 11)) ] ||
  fail "Ann has $ann results in the export; computer 1 saved $ann1, computer 2 saved 10: $(cat "$work/class.csv")"
[ "$ben_n" = 40 ] || fail "Ben has $ben_n results in the export, 40 were saved"

# Every result, whole and in order: the lessons' names as stored (newest first).
names() {
  "$kftool" stats history --data "$data2" --user "$1" --type 10 | awk '{ print $NF }' | tac
}
expected_ann=$(
  for i in $(seq 0 $((ann - 11))); do echo "a1-$i"; done
  for i in $(seq 0 9); do echo "a2-$i"; done
)
[ "$(names ann)" = "$expected_ann" ] || fail "Ann's results are not the ones saved: $(names ann | tr '\n' ' ')"
[ "$(names ben)" = "$(for i in $(seq 0 39); do echo "b-$i"; done)" ] ||
  fail "Ben's results are not the ones saved: $(names ben | tr '\n' ' ')"
leftover=$(ls "$work/server/Data/Account" | grep -v -e '\.dat$' -e '^DefConfig\.ini$')
[ -z "$leftover" ] || fail "left behind in the class folder: $leftover"

echo "ok: Ann $ann results ($ann1 on computer 1 before the cut), Ben $ben_n, over SSHFS"
exit 0
