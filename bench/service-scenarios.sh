#!/usr/bin/env bash
# The service tried as an attacker and as an operator would, on loopback,
# each scenario against a fresh server in console mode:
#   idle         5,000 peers that connect and send nothing
#   slowloris    2,000 peers that send a request line, then a header byte a second
#   threads      the server limited to 100 threads (run as nobody with
#                RLIMIT_NPROC 100) and 300 peers that never finish a request
#   descriptors  a soft descriptor limit of 1,024 at the start (as systemd
#                sets it) and 1,500 peers that never finish a request
#   mix          bus_bk: 200 clients asking heavy searches (prestupy=10&spojeni=50)
#                and 20 clients asking for the main page, MIX_SECONDS (30)
#   reload       subway, then bus_bk, then subway again, ... loaded by SIGHUP
#                while 50 and then 200 clients ask for pages and searches of
#                both networks; beside the same load without reloads
#   stop         SIGTERM while the mix runs
#   unread       city (bench/CityTimetable): as many peers as descriptors allow
#                (at most 19,000) ask for the station list and read nothing,
#                then 12 ask for a large search answer and read nothing
#   late         bus_bk: 300 clients of heavy searches and 5 of a cheap one,
#                MIX_SECONDS; the cheap one's p99 is its wait in the queue
# For the peers it prints the server's threads, virtual and resident memory
# and descriptors, and how long a legitimate request for / takes (at most
# 60 s). For loads the load client's line (bench/LoadClient.cpp) a group.
#
# Run by hand, never by the tests; the figures of a shared machine vary from
# run to run. Needs the real timetables in ../shared/data, python3, and the
# targets Trasomat and load_client:
#   cmake --build build --target Trasomat load_client
#   bench/service-scenarios.sh [SCENARIO...]     (all when none is named)
# TRASOMAT=path measures another build of the program (one without SIGHUP
# skips the reload scenario).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
trasomat="${TRASOMAT:-$build/server/shell/Trasomat}"
client="${LOAD_CLIENT:-$build/bench/load_client}"
peers="$root/bench/hostile_peers.py"
data="$root/../shared/data"
mix_seconds="${MIX_SECONDS:-30}"
scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(idle slowloris threads descriptors mix reload stop unread late)

work="$(mktemp -d /tmp/trasomat-scenarios.XXXXXX)"
chmod 777 "$work"  # the threads scenario runs the server as nobody
started=()
cleanup() {
  for pid in "${started[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for name in subway bus_bk; do
  gzip -dc "$data/$name.xml.gz" >"$work/$name.xml"
  chmod 644 "$work/$name.xml"
done

# shellcheck source=bench/trasomat-process.sh
source "$root/bench/trasomat-process.sh"

# Starts the server on a timetable of $work in a folder of its own, through
# the wrapper given (a command that execs the rest); sets port, pid, dir.
start_server() {
  local timetable="$1"
  shift
  dir="$(mktemp -d "$work/server.XXXXXX")"
  chmod 777 "$dir"
  port="$(free_port)"
  printf '%s %s' "$port" "$work/$timetable.xml" >"$dir/Trasomat.ini"
  chmod 666 "$dir/Trasomat.ini"
  (cd "$dir" && exec "$@" env -u DISPLAY -u WAYLAND_DISPLAY "$trasomat" </dev/null >"$dir/log" 2>"$dir/errors") &
  pid=$!
  started+=("$pid")
  wait_until_listening "$dir" "$timetable"
}

stop_server() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Threads, virtual and resident memory, descriptors of the server now.
server_figures() {
  awk '/^Threads:/ {t=$2} /^VmSize:/ {v=$2} /^VmRSS:/ {r=$2}
       END {printf "threads %d, virtual %.0f MiB, resident %.0f MiB", t, v/1024, r/1024}' "/proc/$pid/status"
  printf ', descriptors %s' "$(ls "/proc/$pid/fd" | wc -l)"
}

resident_mib() {
  awk '/^VmRSS:/ {printf "%.1f", $2/1024}' "/proc/$pid/status"
}

# Seconds a request for / takes to be answered whole, or how long it waited in vain.
time_main_page() {
  python3 - "$port" <<'EOF'
import socket, sys, time
start = time.monotonic()
try:
    with socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=60) as s:
        s.sendall(b"GET / HTTP/1.0\r\n\r\n")
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
    ok = answer.endswith(b"</html>\r\n")
    print(f"{time.monotonic() - start:.3f} s" + ("" if ok else f" (cut: {len(answer)} bytes)"))
except OSError as error:
    print(f"no answer after {time.monotonic() - start:.1f} s ({error.__class__.__name__})")
EOF
}

# Peers of a mode held open while the figures are taken.
with_peers() {
  local count="$1" mode="$2" settle="$3" target="${4:-/}"
  python3 "$peers" "$port" "$count" "$mode" 90 "$target" >"$dir/peers" &
  local peers_pid=$!
  for _ in $(seq 600); do
    grep -q ready "$dir/peers" 2>/dev/null && break
    sleep 0.1
  done
  sleep "$settle"  # deferred accepts hand silent peers out after a second or more
  echo "  $(cat "$dir/peers") peers ($mode): $(server_figures)"
  echo "  GET / meanwhile: $(time_main_page)"
  kill "$peers_pid" 2>/dev/null || true
  wait "$peers_pid" 2>/dev/null || true
}

heavy_targets() {
  awk -F'\t' '{gsub(/ /, "+", $1); gsub(/ /, "+", $2);
    printf "/NajdiSpojeni?odkud=%s&kam=%s&odjezd=%s&prestupy=10&spojeni=50\n", $1, $2, $3}' \
    "$data/bus_bk.queries.tsv" >"$work/heavy"
}

scenario_idle() {
  echo "idle: 5,000 peers that send nothing"
  start_server bus_bk
  echo "  at rest: $(server_figures)"
  with_peers 5000 silent 5
  stop_server
}

scenario_slowloris() {
  echo "slowloris: 2,000 peers sending a header byte a second"
  start_server bus_bk
  with_peers 2000 slowloris 5
  stop_server
}

scenario_threads() {
  echo "threads: at most 100 threads (nobody, RLIMIT_NPROC 100), 300 peers that never finish a request"
  start_server bus_bk setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc=100 --
  with_peers 300 partial 2
  stop_server
}

scenario_descriptors() {
  echo "descriptors: soft limit 1,024 at the start, 1,500 peers that never finish a request"
  start_server bus_bk prlimit --nofile=1024:20000 --
  echo "  soft limit of the running server: $(awk '/Max open files/ {print $4}' "/proc/$pid/limits")"
  with_peers 1500 partial 2
  stop_server
}

print_groups() {
  local label
  while read -r line; do
    label="$1"
    shift
    printf '  %-22s %s\n' "$label" "$line"
  done
}

scenario_mix() {
  echo "mix on bus_bk, $mix_seconds s: 200 clients of heavy searches, 20 of /"
  echo "  (req/s p50 p99 p99.9 max failed overloaded wrong; ms)"
  heavy_targets
  start_server bus_bk
  "$client" --threads 2 "$port" "$mix_seconds" "200:@$work/heavy" 20:/ | print_groups "heavy searches" "/"
  stop_server
}

scenario_unread() {
  [ -f "$work/city.xml" ] || "$build/bench/write_city" "$work/city.xml" "$work/city.queries"
  chmod 644 "$work/city.xml"
  local count
  count=$(($(ulimit -Hn) - 200))
  [ "$count" -le 19000 ] || count=19000
  echo "unread: city, peers that ask and read nothing"
  start_server city
  echo "  at rest: $(server_figures)"
  with_peers "$count" unread 5 /SeznamStanic
  local large
  large="$(awk -F'\t' 'NR==1 {gsub(/ /, "+", $1); gsub(/ /, "+", $2);
    printf "/NajdiSpojeni?odkud=%s&kam=%s&odjezd=0:00&prestupy=10&spojeni=100", $1, $2}' "$work/city.queries")"
  with_peers 12 unread 20 "$large"
  stop_server
}

scenario_late() {
  echo "late on bus_bk, $mix_seconds s: 300 clients of heavy searches, 5 of a cheap one"
  echo "  (req/s p50 p99 p99.9 max failed overloaded wrong; ms)"
  heavy_targets
  local cheap
  cheap="$(awk -F'\t' 'NR==1 {gsub(/ /, "+", $1); printf "/NajdiSpojeni?odkud=%s&kam=%s&spojeni=1", $1, $1}' \
    "$data/bus_bk.queries.tsv")"
  start_server bus_bk
  "$client" --threads 2 "$port" "$mix_seconds" "300:@$work/heavy" "5:$cheap" | print_groups "heavy searches" "cheap search"
  stop_server
}

# Pages and searches of both networks, taken in turn; the answers each may get.
reload_targets() {
  local name
  : >"$work/mixed"
  for name in subway bus_bk; do
    awk -F'\t' 'NR <= 100 {gsub(/ /, "+", $1); gsub(/ /, "+", $2);
      printf "/SeznamStanic\n/\n/NajdiSpojeni?odkud=%s&kam=%s&odjezd=%s&prestupy=2&spojeni=3\n", $1, $2, $3}' \
      "$data/$name.queries.tsv" >>"$work/mixed"
  done
  : >"$work/expected"
  for name in subway bus_bk; do
    start_server "$name"
    "$client" --hashes "$port" "$work/mixed" >"$work/hashes.$name"
    stop_server
  done
  paste "$work/hashes.subway" <(cut -f2 "$work/hashes.bus_bk") >"$work/expected"
}

reload_run() {
  local clients="$1" reloads="$2" seconds=20 i next
  start_server subway
  "$client" --threads 2 "$port" 2 "$clients:@$work/mixed" >/dev/null  # warm-up
  local before
  before="$(resident_mib)"
  "$client" --threads 2 --expect "$work/expected" "$port" "$seconds" "$clients:@$work/mixed" >"$dir/figures" &
  local load=$!
  local peak="$before"
  if [ "$reloads" -gt 0 ]; then
    for i in $(seq "$reloads"); do
      sleep $((seconds / (reloads + 1)))
      if ((i % 2)); then next=bus_bk; else next=subway; fi
      printf '%s %s' "$port" "$work/$next.xml" >"$dir/Trasomat.ini"
      kill -HUP "$pid"
      peak="$(python3 -c "print(max($peak, $(resident_mib)))")"
    done
  fi
  wait "$load"
  sleep 1
  printf '  %3s clients, %s reloads: %s   resident before %s MiB, peak seen %s, after %s MiB\n' \
    "$clients" "$reloads" "$(cat "$dir/figures")" "$before" "$peak" "$(resident_mib)"
  if [ "$reloads" -gt 0 ]; then
    grep -a "jízdní řády\|jízdních řádů" "$dir/log" | sed 's/^/      /'
  fi
  stop_server
}

scenario_reload() {
  echo "reload under load, 20 s a run (req/s p50 p99 p99.9 max failed overloaded wrong; ms);"
  echo "  wrong: an answer that is neither subway's nor bus_bk's answer to that request"
  reload_targets
  for clients in 50 200; do
    reload_run "$clients" 0
    reload_run "$clients" 4
  done
}

scenario_stop() {
  echo "stop: SIGTERM while the mix runs"
  heavy_targets
  start_server bus_bk
  "$client" --threads 2 "$port" 10 "200:@$work/heavy" 20:/ >/dev/null &
  local load=$!
  sleep 4
  local threads
  threads="$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")"
  local start end status=0
  start="$(date +%s.%N)"
  kill -TERM "$pid"
  wait "$pid" || status=$?
  end="$(date +%s.%N)"
  echo "  $threads threads under load; ended after $(python3 -c "print(f'{$end - $start:.2f}')") s with status $status"
  tail -n 2 "$dir/log" | sed 's/^/      /'
  wait "$load" || true
}

printf 'Trasomat: %s\nmachine: %s processors, load %s\n' "$trasomat" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
for scenario in "${scenarios[@]}"; do
  "scenario_$scenario"
done
