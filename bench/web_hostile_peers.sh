#!/bin/bash
# trasomat-web under hostile peers on loopback: a Trasomat on the sample
# timetable, a trasomat-web in front of it, then for each crowd of peers
# (bench/hostile_peers.py) the time of a legit /api/stations?q=pra, five
# times. Every step is bounded in time.
#   bench/web_hostile_peers.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: web_hostile_peers.sh BUILD_DIR}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
peers="$root/bench/hostile_peers.py"
work="$(mktemp -d /tmp/trasomat-web-hostile.XXXXXX)"
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "0 $root/examples/Trasomat.xml" > "$work/Trasomat.ini"
(cd "$work" && exec timeout 600 env -u DISPLAY -u WAYLAND_DISPLAY "$build/server/shell/Trasomat" > "$work/server.log" 2>&1) & started+=($!)
for _ in $(seq 50); do grep -qo 'portu [0-9]*' "$work/server.log" 2>/dev/null && break; sleep 0.2; done
server_port="$(grep -o 'portu [0-9]*' "$work/server.log" | grep -o '[0-9]*')"
timeout 600 "$build/web/trasomat-web" --server "127.0.0.1:$server_port" --listen 127.0.0.1:0 > "$work/web.log" 2>&1 &
started+=($!)
for _ in $(seq 50); do grep -q 'listening on port' "$work/web.log" 2>/dev/null && break; sleep 0.2; done
port="$(grep -o 'listening on port [0-9]*' "$work/web.log" | grep -o '[0-9]*$')"

legit() {
  for _ in 1 2 3 4 5; do
    curl -s -o /dev/null --max-time 120 -w '%{time_total} ' "http://127.0.0.1:$port/api/stations?q=pra" || echo -n 'failed '
  done
  echo
}

echo -n "no peers:            "; legit
for crowd in "2000 silent" "50 slowloris" "8 slowloris" "200 malformed" "2000 partial"; do
  set -- $crowd
  timeout 120 python3 "$peers" "$port" "$1" "$2" 12 > "$work/peers.out" &
  for _ in $(seq 100); do grep -q ready "$work/peers.out" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  printf '%-20s' "$(grep ready "$work/peers.out"), $2:"; legit
  wait $!
  grep closed "$work/peers.out" | sed 's/^/    after 12 s, the server has /'
done
