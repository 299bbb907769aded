#!/usr/bin/env bash
# Every file of the host system that the build or the program opens by a
# fixed path comes with a package that tools/setup_deps.sh installs: one it
# names, a package those depend on (apt always installs those), or an
# essential one every Debian has. So a fresh machine has each file too.
# Usage: host_packages_test.sh MAKE_MEDIA SOURCE_DIR
set -euo pipefail
make_media=$1
src=$2

# The packages a list brings for sure: the named ones and their hard
# dependencies, as this machine has them installed.
sure_packages() { # run|test
  local named
  named=$(bash "$src/tools/setup_deps.sh" list "$1")
  { printf '%s\n' "$named"
    # shellcheck disable=SC2086
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
      --no-breaks --no-replaces --no-enhances $named 2>/dev/null |
      sed -n 's/^ *\(Pre\)\{0,1\}Depends: \([^<]*\)$/\2/p; s/^\([a-z0-9][^ ]*\)$/\1/p'
  } | sed 's/:.*//' | sort -u
}

failures=0
check() { # LIST FILE WHY
  local sure=$1 file=$2 why=$3 owners p
  if [ ! -e "$file" ]; then
    echo "FAIL: $file ($why) is not on this machine"
    failures=$((failures + 1))
    return
  fi
  owners=$(dpkg -S "$file" 2>/dev/null | sed 's/: .*//; s/, /\n/g; s/:[a-z0-9]*$//' | sort -u || true)
  for p in $owners; do
    grep -qxF "$p" <<<"$sure" && { echo "ok: $file ($p)"; return; }
    [ "$(dpkg-query -W -f='${Essential}' "$p" 2>/dev/null)" = yes ] && { echo "ok: $file ($p, essential)"; return; }
  done
  echo "FAIL: $file ($why) comes with ${owners:-no package}, which tools/setup_deps.sh does not install"
  failures=$((failures + 1))
}

run_sure=$(sure_packages run)
test_sure=$(sure_packages test)
fonts=$("$make_media" --host-files)
[ -n "$fonts" ] || { echo "FAIL: make_media names no font"; exit 1; }
for f in $fonts; do check "$run_sure" "$f" "a font of the media set"; done
# Fixed host paths written out in the sources (the tests and benchmarks
# count: the test command builds and runs them).
literals=$(cd "$src" && grep -rhoE --include='*.cpp' --include='*.h' --include='*.sh' --include='*.cmake' \
             --include='CMakeLists.txt' '"/(usr|etc|opt|lib|bin|sbin)/[^" ]+' \
             app core foundation frontend platform tools tests bench cmake CMakeLists.txt |
           tr -d '"' | sort -u)
for f in $literals; do check "$test_sure" "$f" "named in the sources"; done
[ "$failures" -eq 0 ] || { echo "$failures host files without their package"; exit 1; }
echo "every host file comes with a package the set-up installs"
