#!/usr/bin/env bash
# Installs the Debian packages that are missing, in one apt-get call.
# Usage: bash tools/setup_deps.sh run|test
#   run:  what building and running the game needs;
#   test: that and what the tests, benchmarks and window tests need.
set -euo pipefail
run_pkgs=(cmake ninja-build g++ make pkg-config libsdl1.2-dev zlib1g-dev libx11-dev
          libfreetype-dev fonts-dejavu-core)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libdeflate-dev
           imagemagick python3-pil zip unzip valgrind xvfb xdotool x11-apps)
case "${1:-}" in
  run) pkgs=("${run_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
# One dpkg-query for the lot: a package that is not installed prints no
# "installed" status line of its own.
# dpkg-query fails when any package is unknown to it; its output still counts.
installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "${pkgs[@]}" 2>/dev/null || true; } |
            awk '$NF == "installed" { print $1 }' | sed 's/:.*//')
missing=()
for p in "${pkgs[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
