#!/usr/bin/env bash
# Installs the Debian packages that are missing, in one apt-get call.
# Usage: bash tools/setup_deps.sh run|test
#   run:  what building and running the game needs;
#   test: that and what the tests, benchmarks and window tests need (SDL 2
#         for the window test on sdl12-compat, tools/fetch_sdl_compat.sh).
# bash tools/setup_deps.sh list run|test prints the names, one a line.
set -euo pipefail
# The fonts of the media set are DejaVu's: the plain faces are in -core, the
# condensed ones in -extra.
run_pkgs=(cmake ninja-build g++ make pkg-config libsdl1.2-dev zlib1g-dev libx11-dev
          libfreetype-dev fonts-dejavu-core fonts-dejavu-extra)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libdeflate-dev
           imagemagick python3 python3-pil zip unzip valgrind xvfb xdotool x11-apps
           libsdl2-2.0-0)
list_only=0
if [ "${1:-}" = list ]; then
  list_only=1
  shift
fi
case "${1:-}" in
  run) pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: $0 [list] run|test" >&2; exit 2 ;;
esac
if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi
# One dpkg-query for the lot: a package that is not installed prints no
# "installed" status line of its own.
# dpkg-query fails when any package is unknown to it; its output still counts.
installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "${pkgs[@]}" 2>/dev/null || true; } |
            awk '$NF == "installed" { print $1 }' | sed 's/:.*//')
missing=()
for p in "${pkgs[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages. As root, run: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
# apt's unpacking lines go to a log; the screen shows what is installed and,
# on failure, the end of the log.
log=$(mktemp "${TMPDIR:-/tmp}/korvan-apt.XXXXXX")
echo "Installing ${#missing[@]} packages: ${missing[*]} (log: $log)"
if ! { "${sudo[@]}" apt-get update -q &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "Installing the packages failed (log: $log). As root, run: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
rm -f "$log"
