#!/usr/bin/env bash
# The window client's share of one core on this machine, in a real window on a virtual display
# (Xvfb): a new player plays the guide headless against a local server, then, as a returning
# player, the client runs 20 s in its window at the idle farm (no popup), 20 s with the lucky
# wheel's popup opening over it, and 20 s drawing every whole frame at 60 a second (the most a
# popup's animation can cost).
#
#   bench/window-cpu/run [build dir]     (default: build/release)
#
# Goals: the idle farm under 5 % of a core; with a popup animating, under 15 %.
# SDL_RENDER_DRIVER=software (or opengl, …) chooses the renderer SDL would otherwise pick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server=$build/server/idlefarm-server
client=$build/src/app/idlefarm
bench=$build/bench/window_cpu
port=${PORT:-19669}
display=:${DISPLAY_NUMBER:-69}
for b in "$server" "$client" "$bench"; do
  [[ -x "$b" ]] || { echo "no binary at $b (build the release preset first)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -INT "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
python3 - "$root/config/server.json" "$work" "$port" > "$work/server.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
s.update({"listen": "127.0.0.1:" + sys.argv[3], "database": sys.argv[2] + "/bench.sqlite",
          "publicBaseUrl": "http://127.0.0.1:" + sys.argv[3] + "/", "logFile": sys.argv[2] + "/requests.log"})
s["player"]["showTreasureBowl"] = 0  # the short guide
print(json.dumps(s))
PY
"$server" --config "$work/server.json" 2> "$work/server.err" &
pids+=($!)
for _ in $(seq 100); do
  curl -sf --max-time 1 "http://127.0.0.1:$port/healthz" >/dev/null && break
  sleep 0.1
done

step=$'until tappable Canvas/Guide/GuideBtn 30\ntap Canvas/Guide/GuideBtn'
{
  echo "until view UI/TIP_UP_UI/PrivacyAgreementView 30"
  echo "wait 1"
  echo "tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn"
  echo "until view UI/TOP_UI_UP/APView 5"
  echo "wait 1"
  echo "tap Canvas/TOP_UI_UP/APView/bg/rightBtn"
  echo "wait 1"
  echo "tap Canvas/BASE_UI/MainView/WeinXInLogin"
  echo "until view UI/BASE_UI/GameView 300"
  echo "wait 2"
  echo "tap Canvas/Guide/GuideTipView/panel/GOBtn"
  for _ in $(seq 11); do echo "$step"; done
  echo "until view UI/TOP_UI/GuideEndView 10"
  echo "wait 1"
  echo "tap Canvas/TOP_UI/GuideEndView/Guidebg/GO"
  echo "wait 3"
  echo "quit"
} > "$work/guide.txt"
"$client" --headless --script "$work/guide.txt" --data-dir "$work/player" \
  --server "http://127.0.0.1:$port/" > "$work/guide.out"
if grep -q '"ok":false' "$work/guide.out"; then
  echo "the guide did not finish:" >&2; cat "$work/guide.out" >&2; exit 1
fi

for mode in ${MODES:-idle popup always}; do
  cp -r "$work/player" "$work/$mode"
  DISPLAY=$display perf record -q -F 2000 -D 9000 -g -o /tmp/ck/perfn-$mode.data "$bench" "http://127.0.0.1:$port/" "$work/$mode" "$mode" 20 2>"$work/$mode.err" \
    || { cat "$work/$mode.err" >&2; exit 1; }
  grep -h "window renderer\|window: " "$work/$mode/idlefarm.log" | sed 's/^[^]]*] /    /'
done
echo "goals: idle under 5 % of a core; a popup animating (popup, and always at most) under 15 %"
