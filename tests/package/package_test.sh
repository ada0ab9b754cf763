#!/usr/bin/env bash
# The Debian package, as a player gets it: CPack packs the build's game (no second build), the package is
# unpacked into a temporary root, and the unpacked binary plays a sim session from the unpacked data only,
# in German; lintian finds no errors in the package. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$work"/out/quorvex_*.deb)
echo "package test: made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# What a menu and a package manager need is in it.
listing=$(dpkg-deb --contents "$deb")
for path in ./usr/games/quorvex ./usr/share/applications/quorvex.desktop ./usr/share/metainfo/quorvex.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/quorvex.svg ./usr/share/icons/hicolor/256x256/apps/quorvex.png \
  ./usr/share/quorvex/Levels/1.txt ./usr/share/quorvex/locale/de.po ./usr/share/doc/quorvex/copyright; do
  grep -q " $path\$" <<<"$listing" || fail "$path is not in the package"
done
grep -q " ./usr/bin/quorvex -> ../games/quorvex$" <<<"$listing" || fail "quorvex is not on the PATH (/usr/bin)"
grep -q "Depends:.*libsdl2" <<<"$(dpkg-deb --field "$deb")" || fail "the package does not depend on SDL2"

# Unpacked into a root of its own (a source tree elsewhere must not be where the data comes from: the
# binary is run from a copy of the root moved to another place).
dpkg -x "$deb" "$work/root"
mv "$work/root" "$work/elsewhere"
answers=$(printf 'scene menu\nframes 10\ntext PlayMain/Play/Label\nscene game\nframes 60\ntext HUD/TopBar/MovesWell/MovesCaption\nscreenshot %s\n' \
  "$work/level.png" | "$work/elsewhere/usr/bin/quorvex" sim --lang de --prefs "$work/prefs.txt" 2>"$work/sim.err")
grep -q '"text":"Spielen"' <<<"$answers" || { echo "$answers"; cat "$work/sim.err"; fail "the title is not in German"; }
grep -q '"text":"Züge"' <<<"$answers" || { echo "$answers"; cat "$work/sim.err"; fail "the level did not start"; }
[ -s "$work/level.png" ] || fail "no screenshot of the level"
! grep -q '"error"' <<<"$answers" || { echo "$answers"; fail "the sim answered an error"; }
"$work/elsewhere/usr/games/quorvex" levels check "$work/elsewhere/usr/share/quorvex/Levels" >/dev/null ||
  fail "the packaged levels do not pass the check"

desktop-file-validate "$work/elsewhere/usr/share/applications/quorvex.desktop" || fail "the menu entry is not valid"
# The metadata as AppStream reads it. Its one expected finding: the screenshot is the packaged file, where a
# software catalogue wants a web address (a build for publishing sets QV_SCREENSHOT_URL to one).
metainfo="$work/elsewhere/usr/share/metainfo/quorvex.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || true
if grep '^E:' "$work/appstream.log" | grep -vq 'web-url-expected file://'; then
  cat "$work/appstream.log" >&2
  fail "AppStream finds errors in the metadata"
fi
grep -q 'web-url-expected file://' "$work/appstream.log" || grep -q '<image[^>]*>https://' "$metainfo" ||
  fail "the metadata names no screenshot"
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then
    cat "$work/lintian.log" >&2
    fail "lintian reports errors"
  fi
  echo "package test: lintian: $(grep -c '^E:' "$work/lintian.log") errors, $(grep -c '^W:' "$work/lintian.log") warnings"
else
  fail "lintian is not installed (scripts/setup installs it)"
fi

# Installing and removing as dpkg does it, into a root of its own with its own package database: every file
# lands where the listing says, and removing the package leaves nothing of it behind.
if [ "$(id -u)" -eq 0 ]; then
  sysroot="$work/sysroot"
  mkdir -p "$sysroot/var/lib/dpkg/info" "$sysroot/var/lib/dpkg/updates" "$sysroot/var/lib/dpkg/triggers"
  touch "$sysroot/var/lib/dpkg/status" "$sysroot/var/lib/dpkg/available"
  dpkg_root=(dpkg --root="$sysroot" --log=/dev/null --force-depends --force-script-chrootless)
  "${dpkg_root[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg could not install it"; }
  [ -x "$sysroot/usr/games/quorvex" ] && [ -L "$sysroot/usr/bin/quorvex" ] || fail "dpkg installed no game"
  "$sysroot/usr/bin/quorvex" levels check "$sysroot/usr/share/quorvex/Levels" >/dev/null ||
    fail "the installed game does not find its levels"
  "${dpkg_root[@]}" -r quorvex >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg could not remove it"; }
  left=$(cd "$sysroot" && find . -path ./var -prune -o -type f -print -o -type l -print)
  [ -z "$left" ] || fail "removing the package left files behind: $left"
  echo "package test: installed with dpkg into a root of its own and removed: nothing left"
else
  echo "package test: not root, so no install and remove with dpkg into a root of its own"
fi

# Everything it depends on is in this machine's package lists (a Debian 12 like the players'): apt plans
# the install without running it.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt cannot resolve what the package depends on"; }
echo "package test: passed"
