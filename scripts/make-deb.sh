#!/usr/bin/env bash
# scripts/make-deb.sh [OUT_DIR]: builds the Debian packages keyfarer, keyfarer-data and pagewick
# from a clean copy of the committed tree (dpkg-buildpackage -b -us -uc), checks them with
# lintian, and leaves the .deb files in OUT_DIR (default out/deb). Install them with
#   sudo apt install ./out/deb/keyfarer_*.deb ./out/deb/keyfarer-data_*.deb ./out/deb/pagewick_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-out/deb}")
./scripts/setup.sh
need=(dpkg-dev debhelper lintian fakeroot)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A fixed folder: the package flags name the source folder, so the compiler cache serves a
# second package build only when the folder stays the same.
work=$(pwd)/build-deb
rm -rf "$work"
mkdir -p "$work"
# The committed tree only: no build folders, no user's out/ tree.
git archive --format=tar --prefix=keyfarer/ HEAD | tar -x -C "$work"
# ccache keeps the package build as fast as a second build of the tree.
export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
(cd "$work/keyfarer" && dpkg-buildpackage -b -us -uc -j"$(nproc)")
mkdir -p "$out"
cp "$work"/*.deb "$out"/
echo "== lintian"
lintian --fail-on error "$work"/*.changes
ls -l "$out"/*.deb
