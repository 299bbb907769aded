#!/usr/bin/env bash
# Runs the README's two commands in a fresh minimal Debian root, chrooted
# with a clean environment, as a newcomer would on a new machine:
#   1. bash run.sh, under an Xvfb of this machine, until the main menu is
#      drawn; then SIGTERM, and the program must end with code 0;
#   2. bash test.sh, whose CTest summary ends the run.
# The root is made with debootstrap (variant minbase) from the mirror this
# machine's apt sources name, once; the pristine archive of it is kept in
# $KO_CI_CACHE and unpacked afresh for every run, never installed into.
# Downloaded packages and the compiler cache are kept beside it: they spare
# time and change nothing the check proves.
# Exit codes: that of the failing step; 3 when no root could be made.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cache=${KO_CI_CACHE:-/var/cache/korvan-ci}
root=""
xvfb_pid=""
prog_pid=""
mounted=()

say() { echo "== fresh root: $*"; }
cannot() { say "cannot make a root: $*"; exit 3; }

cleanup() {
  [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null || true
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  # Never remove through a mount that is still there: it would reach the host.
  if [ -n "$root" ] && [ -d "$root" ]; then
    if [ -z "$(findmnt -rn -o TARGET | grep -F "$root" || true)" ]; then
      rm -rf --one-file-system "$root" "$root.owner"
    else
      say "left $root in place: mounts remain"
    fi
  fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

[ "$(id -u)" -eq 0 ] || cannot "chroot needs root"

# The host's tools: debootstrap for the root, an X server and a screen grab
# for the run command's window.
host_pkgs=(debootstrap xvfb x11-apps imagemagick)
missing=()
for p in "${host_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing on this machine: ${missing[*]}"
  { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; } \
    >/tmp/korvan-ci-host-apt.log 2>&1 || cannot "host packages ${missing[*]} not installed"
fi

# The release and the mirror this machine's apt sources name.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || cannot "no release codename in /etc/os-release"
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
         awk -v c="$codename" '
           /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == c) ok = 1 }
           /^$/ { if (ok && uri != "") { print uri; exit } ok = 0; uri = "" }
           END { if (ok && uri != "") print uri }' | head -n1 || true)
if [ -z "$mirror" ]; then
  mirror=$(awk -v c="$codename" '$1 == "deb" && $3 == c { print $2; exit }' \
           /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n1 || true)
fi
[ -n "$mirror" ] || cannot "no mirror for $codename in the apt sources"

mkdir -p "$cache/apt" "$cache/ccache"
archive="$cache/$codename-minbase.tar"
if [ ! -s "$archive" ]; then
  say "making a pristine $codename root from $mirror (kept as $archive)"
  fresh=$(mktemp -d /var/tmp/korvan-debootstrap.XXXXXX)
  if ! debootstrap --variant=minbase "$codename" "$fresh" "$mirror" >"$cache/debootstrap.log" 2>&1; then
    tail -n 5 "$cache/debootstrap.log"
    rm -rf --one-file-system "$fresh"
    cannot "debootstrap failed (log: $cache/debootstrap.log)"
  fi
  tar -C "$fresh" -cf "$archive.part" . && mv "$archive.part" "$archive"
  rm -rf --one-file-system "$fresh"
fi

# A root is another run's while its run lives or a process is chrooted in it.
root_in_use() { # ROOT
  local owner p
  owner=$(cat "$1.owner" 2>/dev/null || true)
  [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && return 0
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
# Roots of runs that were killed: their mounts first, then the folders.
for old in /var/tmp/korvan-root.*; do
  [ -d "$old" ] || continue
  root_in_use "$old" && continue
  findmnt -rn -o TARGET | grep -F "$old" | sort -r | xargs -r -n1 umount -l 2>/dev/null || true
  [ -z "$(findmnt -rn -o TARGET | grep -F "$old" || true)" ] && rm -rf --one-file-system "$old" "$old.owner"
done
root=$(mktemp -d /var/tmp/korvan-root.XXXXXX)
echo $$ >"$root.owner"
tar -C "$root" -xf "$archive" || cannot "the kept root $archive does not unpack"
say "root $root, from $archive"
cat /etc/resolv.conf >"$root/etc/resolv.conf"
# No package may start a service in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

bind() { # HOST_PATH ROOT_PATH
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounted+=("$root$2")
}
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
bind /dev /dev
bind /dev/pts /dev/pts
bind "$cache/apt" /var/cache/apt/archives
bind "$cache/ccache" /root/.cache/ccache

git clone -q "$src" "$root/root/korvan"

# The X server runs on this machine; its socket is shared into the root.
mkdir -p /tmp/.X11-unix
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$root/display" 2>/tmp/korvan-ci-xvfb.log &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$root/display" ] && break; sleep 0.1; done
[ -s "$root/display" ] || { say "Xvfb did not start"; exit 1; }
display=":$(head -n1 "$root/display")"
bind /tmp/.X11-unix /tmp/.X11-unix

# A newcomer's shell: nothing of this machine's environment.
newcomer=(/usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb LANG=C.UTF-8
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
in_root() { chroot "$root" "${newcomer[@]}" "$@"; }
# A root whose mirror does not answer cannot install anything.
in_root apt-get update -qq >/tmp/korvan-ci-update.log 2>&1 || cannot "the mirror $mirror does not answer"
# ccache is no part of the check; it only spares the builds' time.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ccache >/tmp/korvan-ci-ccache.log 2>&1 ||
  say "no compiler cache in the root (builds take longer)"

say "bash run.sh, under the X server $display"
t0=$SECONDS
# Each step execs the next (chroot, env, bash, run.sh), so this pid becomes
# the program's.
chroot "$root" "${newcomer[@]}" DISPLAY="$display" bash -c 'cd /root/korvan && exec bash run.sh' \
  >"$root/run.out" 2>&1 &
prog_pid=$!
log="$root/root/korvan/build/release/app/kvr.log"
menu_line=$(printf '\xc7\xe0\xe3\xf0\xf3\xe7\xea\xe0 \xe7\xe0\xe2\xe5\xf0\xf8\xe5\xed\xe0')  # "Загрузка завершена"
drawn=0
shot="$root/menu.png"
while kill -0 "$prog_pid" 2>/dev/null && [ $((SECONDS - t0)) -lt 3600 ]; do
  if [ -f "$log" ] && grep -qaF "$menu_line" "$log" &&
     xwd -root -silent -display "$display" 2>/dev/null | convert xwd:- "png:$shot" 2>/dev/null &&
     [ "$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)" -gt 8 ]; then
    drawn=1
    break
  fi
  sleep 1
done
if [ "$drawn" -ne 1 ]; then
  tail -n 40 "$root/run.out"
  say "FAIL: bash run.sh drew no main menu"
  exit 1
fi
say "main menu drawn after $((SECONDS - t0)) s; SIGTERM"
kill -TERM "$prog_pid"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=""
if [ "$rc" -ne 0 ]; then
  tail -n 40 "$root/run.out"
  say "FAIL: the program ended with code $rc after SIGTERM"
  exit 1
fi
say "the program ended with code 0"

say "bash test.sh"
in_root bash -c 'cd /root/korvan && exec bash test.sh'
