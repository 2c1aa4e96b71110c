#!/usr/bin/env bash
# scripts/build.sh DIR [CMAKE OPTIONS...]: configures DIR once (Ninja) and builds it (only the
# target KF_BUILD_TARGET when that is set). ccache, when present, keeps compiled objects between
# builds; paths below the parent of this tree are hashed relative, so clones and worktrees share it.
set -euo pipefail
dir=$1; shift
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
  # The same settings in ccache's own configuration, so a plain "cmake --build DIR" shares too.
  ccache --set-config base_dir="$CCACHE_BASEDIR" >/dev/null 2>&1 || true
  ccache --set-config hash_dir=false >/dev/null 2>&1 || true
  ccache --set-config max_size="$CCACHE_MAXSIZE" >/dev/null 2>&1 || true
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" ${KF_BUILD_TARGET:+--target "$KF_BUILD_TARGET"}
