#!/usr/bin/env bash
# check_install.sh BUILD_DIR SOURCE_DIR: installs both programs into a temporary root, then runs
# the installed programs as a new user would (a fresh HOME, nothing in the environment pointing
# back at the build) and checks that the user's files land in his own folders, that the desktop
# and AppStream files validate, that the manual pages render, and that nothing below the install
# root changed while the programs ran.
set -eu
build=$1
src=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
DESTDIR=$root cmake --install "$build" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
prefix=$(cmake -L -N "$build" 2>/dev/null | sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p')
inst=$root${prefix:-/usr/local}
for f in bin/keyfarer bin/kftool bin/pagewick lib/keyfarer/kfsound.so lib/keyfarer/kfprint.so \
         share/keyfarer/SysDat/StringRes.txt share/keyfarer/Data/Account/DefConfig.ini \
         share/keyfarer/Data/Account/privilege.cfg share/pagewick/skin share/pagewick/data/pdftotext \
         share/applications/org.keyfarer.keyfarer.desktop share/applications/org.keyfarer.pagewick.desktop \
         share/metainfo/org.keyfarer.keyfarer.metainfo.xml share/metainfo/org.keyfarer.pagewick.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.keyfarer.keyfarer.svg \
         share/icons/hicolor/48x48/apps/org.keyfarer.keyfarer.png \
         share/icons/hicolor/256x256/apps/org.keyfarer.pagewick.png \
         share/man/man6/keyfarer.6 share/man/man1/kftool.1 share/man/man1/pagewick.1; do
    [ -e "$inst/$f" ] || fail "not installed: $f"
done
[ ! -e "$inst/share/keyfarer/Temp" ] || fail "the scratch folder was installed"
if find "$inst/share/keyfarer" -name '*.dat' | grep -q .; then fail "an account was installed"; fi

# Packaging checks on the installed files.
desktop-file-validate "$inst"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$inst"/share/metainfo/*.xml >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
for page in "$inst"/share/man/man1/kftool.1 "$inst"/share/man/man1/pagewick.1 "$inst"/share/man/man6/keyfarer.6; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$inst/share/man/man1/kftool.1" 2>/dev/null | grep -q 'kftool user create' ||
    fail "kftool(1) does not list 'user create'"

# From here on nothing below the root may change.
find "$root" -printf '%p %s %T@ %m\n' | sort >"$work/before"

newuser() {
    export HOME=$work/home-$1
    mkdir -p "$HOME"
    unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
    export XDG_RUNTIME_DIR=$work/run-$1
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export KEYFARER_SYSCONFDIR=$work/etc-keyfarer # the administrator's folder of this test
    cd "$HOME"
}

# Version and help answer without a window.
newuser a
env -u DISPLAY "$inst/bin/keyfarer" --version | grep -q '^keyfarer ' || fail "keyfarer --version"
env -u DISPLAY "$inst/bin/keyfarer" --help | grep -q 'usage: keyfarer' || fail "keyfarer --help"
env -u DISPLAY "$inst/bin/pagewick" --version | grep -q '^pagewick ' || fail "pagewick --version"
env -u DISPLAY "$inst/bin/pagewick" --help | grep -q 'usage: pagewick' || fail "pagewick --help"

# kftool makes an account in the user's data folder.
"$inst/bin/kftool" user create pupil >"$work/create.log" 2>&1 || { cat "$work/create.log"; fail "kftool user create"; }
[ -f "$HOME/.local/share/keyfarer/Account/pupil.dat" ] || fail "the account is not in ~/.local/share/keyfarer/Account"
grep -q "created $HOME/.local/share/keyfarer/Account/pupil.dat" "$work/create.log" || fail "kftool named another place: $(cat "$work/create.log")"
"$inst/bin/kftool" user dump "$HOME/.local/share/keyfarer/Account/pupil.dat" | grep -q 'magic: KYUSRDAT' ||
    fail "the new account does not read back"
# The administrator's defaults win over the shipped ones.
mkdir -p "$KEYFARER_SYSCONFDIR"
cp "$inst/share/keyfarer/Data/Account/DefConfig.ini" "$KEYFARER_SYSCONFDIR/DefConfig.ini"
sed -i 's/^Single_Fullmark=.*/Single_Fullmark=77/' "$KEYFARER_SYSCONFDIR/DefConfig.ini"
grep -q '^Single_Fullmark=77' "$KEYFARER_SYSCONFDIR/DefConfig.ini" || echo 'Single_Fullmark=77' >>"$KEYFARER_SYSCONFDIR/DefConfig.ini"
"$inst/bin/kftool" user create second >/dev/null 2>&1 || fail "kftool user create (administrator's defaults)"
"$inst/bin/kftool" options get "$HOME/.local/share/keyfarer/Account/second.dat" | grep -qi 'fullmark.*77' ||
    fail "the administrator's DefConfig.ini was not used"

# pagewick converts with the installed converter link and its settings in the user's folder.
"$build/pagewick/tests/pwmkpdf" "$work/letter.pdf" "Dear reader" >/dev/null
"$inst/bin/pagewick" --batch --output "$HOME/texts" "$work/letter.pdf" >"$work/batch.log" 2>&1 ||
    { cat "$work/batch.log"; fail "pagewick --batch"; }
grep -q '^ok ' "$work/batch.log" || fail "pagewick printed no ok line"
grep -q 'Dear reader' "$HOME/texts/letter.txt" || fail "the converted text is wrong"

# The windows open on an X server of this check's own: a display that other tests share (the
# one of a parallel ctest under xvfb-run) can refuse a connection while it is busy. Xvfb picks a
# free display itself (-displayfd) and names it once it accepts clients; without Xvfb the
# caller's display serves.
xserver=
own_display() {
    command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null || return 1
    local attempt number deadline
    for attempt in 1 2 3; do
        : >"$work/displayfd"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
            >"$work/xvfb.log" 2>&1 &
        xserver=$!
        deadline=$((SECONDS + 60))
        while [ $SECONDS -lt $deadline ] && kill -0 $xserver 2>/dev/null; do
            number=$(tr -dc 0-9 <"$work/displayfd")
            if [ -n "$number" ] && env -u XAUTHORITY DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$number"
                unset XAUTHORITY
                return 0
            fi
            sleep 0.2
        done
        kill $xserver 2>/dev/null || true
        wait $xserver 2>/dev/null || true
        xserver=
    done
    return 1
}
# Polls a condition until it holds or the program it waits on has ended, for at most a
# minute (a loaded machine starts a program slowly); true when the condition held.
wait_until() {
    local pid=$1 deadline=$((SECONDS + 60))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || { "$@"; return; }
        sleep 0.2
    done
    return 1
}
wizard_shown() { xwininfo -root -tree 2>/dev/null | grep -q '"New account'; }

if { own_display || [ -n "${DISPLAY:-}" ]; } && command -v xwininfo >/dev/null; then
    # keyfarer, started by a user without accounts, opens the new-user wizard.
    newuser b
    "$inst/bin/keyfarer" >"$work/keyfarer.log" 2>&1 &
    kf=$!
    seen=
    wait_until $kf wizard_shown && seen=1
    kill $kf 2>/dev/null || true
    wait $kf 2>/dev/null || true
    [ -n "$seen" ] || { cat "$work/keyfarer.log"; fail "keyfarer did not show the new-user wizard on $DISPLAY"; }
    [ -d "$HOME/.config/keyfarer" ] && [ -d "$HOME/.local/share/keyfarer/Account" ] ||
        fail "keyfarer did not make the user's folders"
else
    echo "no display: the wizard check is skipped"
fi
if [ -n "$xserver" ]; then
    kill $xserver 2>/dev/null || true
    wait $xserver 2>/dev/null || true
fi

# The window keeps its settings under ~/.config/pagewick and offers ~/Documents/pagewick. Only
# its opening counts here, so it needs no display.
newuser c
QT_QPA_PLATFORM=offscreen "$inst/bin/pagewick" >"$work/pagewick.log" 2>&1 &
pw=$!
wait_until $pw test -d "$HOME/.config/pagewick" || true
kill $pw 2>/dev/null || true
wait $pw 2>/dev/null || true
[ -d "$HOME/.config/pagewick" ] || { cat "$work/pagewick.log"; fail "pagewick made no settings folder under ~/.config"; }

find "$root" -printf '%p %s %T@ %m\n' | sort >"$work/after"
if ! diff -u "$work/before" "$work/after"; then fail "the installed tree changed while the programs ran"; fi
echo "install check passed"
