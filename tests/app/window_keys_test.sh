#!/usr/bin/env bash
# The desktop keys in a real window: `quorvex play` on a virtual display (Xvfb), keys pressed with xdotool,
# the screen that is up read from the game's own log (`--verbose`: "scene: NAME" as each one loads).
#  - Esc on the map goes to the title; Esc on the title asks to leave, Esc there says No, Yes ends the game;
#  - in a level, the pause panel's Map asks "Leave this level?": No (Esc) stays in the level, Yes goes to the
#    map.
# Usage: window_keys_test.sh BUILD_DIR. Skipped (77) where there is no Xvfb or xdotool.
set -euo pipefail
build=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

# Inside the virtual display: runs the checks, exits 0 when every one held.
if [ "${2:-}" != inside ]; then
  exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$build" inside
fi

work=$(mktemp -d)
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

# start NAME ARGS...: plays with a profile folder of its own and the log in $work/NAME.log.
start() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  "$build/quorvex" play --data-dir "$work/$name" --verbose --seed 1 "$@" >"$work/$name.log" 2>&1 &
  game=$!
  log=$work/$name.log
  window=$(timeout 20 xdotool search --sync --name Quorvex | head -1)
}
# The number of times a scene has loaded so far.
loads() { grep -c "scene: $1\$" "$log" || true; }
# wait_load SCENE COUNT: waits up to 10 s for the scene's COUNT-th load.
wait_load() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(loads "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Presses a key in the window and gives the game a few frames to take it.
press() {
  xdotool key --window "$window" "$1"
  sleep 0.4
}
running() { kill -0 "$game" 2>/dev/null; }

# The map's Esc, the title's question.
start map --scene map
wait_load map 1 || fail "the map did not come up"
press Escape
wait_load menu 1 || fail "Esc on the map did not go to the title"
press Escape  # the title asks to leave
press Escape  # No
sleep 0.5
running || fail "Esc on the title's question (No) ended the game"
[ "$(loads map)" -eq 1 ] || fail "the title's Esc left the title"
press Escape
press Left  # Yes
press Return
for ((i = 0; i < 50; i++)); do running && sleep 0.1; done
if running; then
  fail "Yes on the title's question did not end the game"
  kill "$game"
fi
wait "$game" 2>/dev/null || true
game=""

# The pause panel's Map in a level.
start level --level 1
wait_load game 1 || fail "level 1 did not come up"
press Escape  # the lesson's panel
press Escape  # the pause panel, its focus on Resume
press Right
press Right  # Map
press Return
press Escape  # No
sleep 0.5
[ "$(loads map)" -eq 0 ] || fail "Map on the pause panel left the level without asking"
running || fail "the game ended"
press Return  # Map again (the focus stayed on it)
press Left    # Yes
press Return
wait_load map 1 || fail "Yes on \"Leave this level?\" did not go to the map"
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

if [ "$failed" -ne 0 ]; then
  echo "--- the last game's log:"
  tail -20 "$log"
  exit 1
fi
echo "ok: the map's Esc, the title's question and the level's question in a real window"
