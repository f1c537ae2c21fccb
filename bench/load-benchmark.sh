#!/usr/bin/env bash
# Trasomat beside nginx on loopback: both serve the same answer bytes (nginx
# as static files, with keepalive_timeout 0, and like Trasomat taking a
# connection once its request has arrived), every request on a new
# connection, each answer read to the end of the connection. For the main
# page and the subway station list, and a cheap LIRR search, at 1, 50 and
# 200 clients at once, it prints requests per second and latencies of both,
# and Trasomat's share of nginx's requests per second.
#
# The load client drives the clients from one thread a processor (THREADS=n
# sets another number): a client of one thread is itself what limits the
# requests per second of either server at 50 clients and more, and then the
# table shows the client, not the servers.
#
# Run by hand on a quiet machine, never by the tests. Needs the real
# timetables in ../shared/data and the targets Trasomat and load_client:
#   cmake --build build --target Trasomat load_client
#   bench/load-benchmark.sh [SECONDS_PER_RUN]    (ROUNDS=5 runs a server and cell)
# Installs nginx when it is missing. TRASOMAT=path measures another build of
# the program; NGINX_ACCESS_LOG=off lets nginx skip its access log (Trasomat
# always writes its log, to a file here).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
rounds="${ROUNDS:-5}"
threads="${THREADS:-$(nproc)}"
build="${BUILD:-$root/build}"
trasomat="${TRASOMAT:-$build/server/shell/Trasomat}"
client="$build/bench/load_client"
data="$root/../shared/data"
access_log="${NGINX_ACCESS_LOG:-on}"

search_target="/NajdiSpojeni?odkud=Pinelawn&kam=Long+Island+City&odjezd=5:58&prestupy=1&spojeni=5"

if ! command -v nginx >/dev/null && [ ! -x /usr/sbin/nginx ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends nginx >/dev/null
fi
nginx_program="$(command -v nginx || echo /usr/sbin/nginx)"

work="$(mktemp -d /tmp/trasomat-load.XXXXXX)"
chmod 755 "$work"  # nginx's workers may run as another user
# The servers started, one process number a line: they are started in
# subshells too, which cannot add to a variable of this shell.
pids="$work/pids"
cleanup() {
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$pids"
  wait 2>/dev/null || true
  rm -rf "$work"
}
: >"$pids"
trap cleanup EXIT

# shellcheck source=bench/trasomat-process.sh
source "$root/bench/trasomat-process.sh"

# Starts Trasomat in console mode on a timetable of the shared data; prints its port.
start_trasomat() {
  local name="$1" port
  local dir="$work/$name"
  mkdir -p "$dir"
  gzip -dc "$data/$name.xml.gz" >"$dir/$name.xml"
  port="$(free_port)"
  printf '%s %s' "$port" "$name.xml" >"$dir/Trasomat.ini"
  (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$trasomat" </dev/null >"$dir/log" 2>"$dir/errors") &
  echo "$!" >>"$pids"
  wait_until_listening "$dir" "$name"
  echo "$port"
}

# The document of an answer: what follows the empty line after its header.
fetch_document() {
  local port="$1" target="$2"
  python3 - "$port" "$target" <<'EOF'
import socket, sys
with socket.create_connection(("127.0.0.1", int(sys.argv[1]))) as s:
    s.sendall(b"GET " + sys.argv[2].encode() + b" HTTP/1.0\r\n\r\n")
    answer = b""
    while chunk := s.recv(65536):
        answer += chunk
sys.stdout.buffer.write(answer.split(b"\r\n\r\n", 1)[1])
EOF
}

start_nginx() {
  local port="$1"
  mkdir -p "$work/nginx/logs"
  cat >"$work/nginx/nginx.conf" <<EOF
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
daemon off;
events { worker_connections 4096; }
http {
  access_log $( [ "$access_log" = off ] && echo off || echo "$work/nginx/logs/access.log" );
  keepalive_timeout 0;
  default_type text/xml;
  types { text/html html; }
  server {
    listen 127.0.0.1:$port backlog=4096 deferred;
    root $work/www;
    index index.html;
  }
}
EOF
  "$nginx_program" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>>"$work/nginx/logs/error.log" &
  echo "$!" >>"$pids"
  for _ in $(seq 50); do
    [ -s "$work/nginx/nginx.pid" ] && return
    sleep 0.1
  done
  echo "nginx did not start" >&2
  exit 1
}

subway_port="$(start_trasomat subway)"
lirr_port="$(start_trasomat lirr)"
subway_pid="$(sed -n 1p "$pids")"
lirr_pid="$(sed -n 2p "$pids")"

mkdir -p "$work/www"
fetch_document "$subway_port" / >"$work/www/index.html"
fetch_document "$subway_port" /SeznamStanic >"$work/www/SeznamStanic"
fetch_document "$lirr_port" "$search_target" >"$work/www/NajdiSpojeni"
chmod -R a+rX "$work/www"
nginx_port="$(free_port)"
start_nginx "$nginx_port"

# Processor time in clock ticks that a server's processes have used so far.
used_ticks() {
  local total=0 pid
  for pid in "$@"; do total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat"))); done
  echo "$total"
}

# Context switches of the whole machine so far: those of the server's
# threads, of the load client and of anything else that runs meanwhile.
machine_switches() {
  awk '/^ctxt/ {print $2}' /proc/stat
}

# One load run; prints the load client's figures, the server's processor
# time per answered request in microseconds and the machine's context
# switches per answered request.
run_load() {
  local port="$1" target="$2" clients="$3" before after switches_before switches_after figures answered
  shift 3
  "$client" --threads "$threads" "$port" 1 "$clients:$target" >/dev/null  # warm-up
  before="$(used_ticks "$@")"
  switches_before="$(machine_switches)"
  figures=($("$client" --threads "$threads" "$port" "$seconds" "$clients:$target"))
  after="$(used_ticks "$@")"
  switches_after="$(machine_switches)"
  answered="max(${figures[0]} * $seconds, 1)"
  # Failed: connections that failed, and answers refused or not the first's length.
  echo "${figures[@]:0:5}" "$((figures[5] + figures[6] + figures[7]))" \
    "$(python3 -c "print(round(($after - $before) * 1e6 / $(getconf CLK_TCK) / $answered))")" \
    "$(python3 -c "print(f'{($switches_after - $switches_before) / $answered:.2f}')")"
}

# One load run on nginx, whose processor time is that of all its processes.
run_nginx_load() {
  local master
  master="$(cat "$work/nginx/nginx.pid")"
  run_load "$nginx_port" "$1" "$2" "$master" $(pgrep -P "$master")
}

# Of runs given a line each, the one with the median requests per second.
median_run() {
  sort -n -k1,1 | sed -n "$(((rounds + 1) / 2))p"
}

# One line of the table: the document, the number of clients, both servers.
# The two servers take turns, `rounds` runs each, the one that starts a round
# changing from round to round, so that both meet the same moments of a
# machine that others share. Each side's median run is shown, and the ratio is
# the median of the rounds' ratios: the two runs of a round are seconds apart,
# so a slow spell of the machine mostly falls on both.
measure() {
  local label="$1" trasomat_port="$2" trasomat_pid="$3" target="$4" clients="$5" ours theirs
  local ours_runs="" theirs_runs="" ratios="" round our_run their_run
  for round in $(seq "$rounds"); do
    if ((round % 2)); then
      our_run="$(run_load "$trasomat_port" "$target" "$clients" "$trasomat_pid")"
      their_run="$(run_nginx_load "$target" "$clients")"
    else
      their_run="$(run_nginx_load "$target" "$clients")"
      our_run="$(run_load "$trasomat_port" "$target" "$clients" "$trasomat_pid")"
    fi
    ours_runs+="$our_run"$'\n'
    theirs_runs+="$their_run"$'\n'
    ratios+="$(python3 -c "print(f'{${our_run%% *} / max(${their_run%% *}, 1):.2f}')")"$'\n'
  done
  ours=($(printf '%s' "$ours_runs" | median_run))
  theirs=($(printf '%s' "$theirs_runs" | median_run))
  printf '%-14s %7s | %8s %7s %7s %7s %4s %6s %5s | %8s %7s %7s %7s %4s %6s %5s | %5s\n' \
    "$label" "$clients" "${ours[0]}" "${ours[2]}" "${ours[3]}" "${ours[4]}" "${ours[5]}" "${ours[6]}" "${ours[7]}" \
    "${theirs[0]}" "${theirs[2]}" "${theirs[3]}" "${theirs[4]}" "${theirs[5]}" "${theirs[6]}" "${theirs[7]}" \
    "$(printf '%s' "$ratios" | median_run)"
}

printf 'Each run %s s, %s runs a server in turns, the median run shown; latencies in ms;\n' "$seconds" "$rounds"
printf 'load client threads: %s;\n' "$threads"
printf "ratio: the median of the rounds' ratios of Trasomat to nginx in requests per second;\n"
printf 'cpu: server processor time per request in us;\n'
printf 'cs: context switches of the whole machine per request; nginx access log: %s\n' "$access_log"
printf '%-14s %7s | %-54s | %-54s | %5s\n' "" "" "Trasomat" "nginx" ""
printf '%-14s %7s | %8s %7s %7s %7s %4s %6s %5s | %8s %7s %7s %7s %4s %6s %5s | %5s\n' \
  document clients req/s p99 p99.9 max fail cpu cs req/s p99 p99.9 max fail cpu cs ratio
for clients in 1 50 200; do
  measure "main page" "$subway_port" "$subway_pid" / "$clients"
  measure "station list" "$subway_port" "$subway_pid" /SeznamStanic "$clients"
  measure "lirr search" "$lirr_port" "$lirr_pid" "$search_target" "$clients"
done
