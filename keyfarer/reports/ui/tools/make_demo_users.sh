#!/usr/bin/env bash
# make_demo_users.sh KFTOOL DATA_DIR: fills DATA_DIR/Account with users whose results were made
# through kftool as a class of learners would make them over some weeks: "maria" with a few
# hundred results getting faster and more accurate, and five others for the rank.
set -euo pipefail
kftool=$1
data=$2
add() { "$kftool" user add-result "$data/Account/$1.dat" --kind "$2" --mode "$3" --time "$4" --hits "$5" --correct "$6" ${7:+--course "$7"} ${8:+--lesson "$8"} >/dev/null; }

"$kftool" user create maria --full-name "Maria Lopez" --data "$data" >/dev/null
for i in $(seq 0 299); do
  # Speed rises from about 95 to 260 characters a minute with some day-to-day noise.
  noise=$(( (i * 37) % 23 - 11 ))
  cpm=$(( 95 + i * 55 / 100 + noise ))
  errors=$(( 14 - i / 25 + (i * 13) % 5 ))
  [ $errors -lt 0 ] && errors=0
  case $(( i % 10 )) in
    0|1|2|3|4) kind=30; mode=3; ms=180000 ;;
    5|6) kind=10; mode=2; ms=120000 ;;
    7) kind=36; mode=3; ms=180000; cpm=$(( cpm * 9 / 10 )) ;;
    *) kind=99; mode=3; ms=60000 ;;
  esac
  hits=$(( cpm * ms / 60000 ))
  case $kind in
    30) lesson="Stories\\The lighthouse keeper.txt" ;;
    36) lesson="Letters\\A letter home.txt" ;;
    10) lesson="Lesson $(( i / 10 + 1 )): home row and more" ;;
    *) lesson="" ;;
  esac
  add maria $kind $mode $ms $hits $(( hits - errors )) "Touch typing" "$lesson"
done

n=0
for user in tom lena yusuf anna pete; do
  n=$(( n + 1 ))
  "$kftool" user create $user --data "$data" >/dev/null
  for i in $(seq 0 $(( 10 + n * 7 ))); do
    cpm=$(( 90 + n * 28 + i * 2 ))
    hits=$(( cpm * 3 ))
    add $user 30 3 180000 $hits $(( hits - 3 - n * 2 )) "" "Stories\\Harbour.txt"
    [ $(( i % 3 )) -eq 0 ] && add $user 36 3 180000 $(( hits * 9 / 10 )) $(( hits * 9 / 10 - n )) "" "Letters\\A letter home.txt"
    [ $(( i % 4 )) -eq 0 ] && add $user 99 3 60000 $(( cpm )) $(( cpm - 4 )) "" ""
  done
done
echo "made $(ls "$data/Account"/*.dat | wc -l) users in $data/Account"
