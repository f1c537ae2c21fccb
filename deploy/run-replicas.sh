#!/usr/bin/env bash
# Two Trasomat replicas behind nginx (deploy/nginx-trasomat.conf) on loopback,
# beside one single Trasomat, all in console mode, each with its own working
# directory, Trasomat.ini and port:
#   1. every answer through nginx must be byte for byte the single server's,
#      for a set of requests (station list, main page, searches, errors);
#   2. each replica is stopped and started again while requests run through
#      nginx: none may fail;
#   3. throughput with ab: the single server directly, nginx with one
#      replica, nginx with two; and the memory of each replica.
#
#   deploy/run-replicas.sh [TIMETABLE] [SECONDS_PER_RUN] [CLIENTS]
#
# TIMETABLE is lirr, subway or bus_bk from ../shared/data (lirr when that is
# there, else examples/Trasomat.xml) or a timetable file. Run by hand, never
# by the tests. Installs nginx-light and apache2-utils (ab) when missing;
# builds Trasomat into build/ (BUILD=folder for another build, TRASOMAT=path
# for another program). Exits 1 when an answer differs or a request failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
timetable="${1:-}"
seconds="${2:-5}"
clients="${3:-16}"
build="${BUILD:-$root/build}"
trasomat="${TRASOMAT:-$build/server/shell/Trasomat}"
data="$root/../shared/data"

if ! command -v ab >/dev/null || [ ! -x /usr/sbin/nginx ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends nginx-light apache2-utils >/dev/null
fi
if [ ! -x "$trasomat" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target Trasomat -j 2 >/dev/null
fi

work="$(mktemp -d /tmp/trasomat-replicas.XXXXXX)"
chmod 755 "$work"  # nginx's workers may run as another user
pids="$work/pids"
touch "$pids"
cleanup() {
  [ -f "$work/nginx/nginx.pid" ] && kill "$(cat "$work/nginx/nginx.pid")" 2>/dev/null || true
  [ -f "$work/nginx1/nginx.pid" ] && kill "$(cat "$work/nginx1/nginx.pid")" 2>/dev/null || true
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$pids"
  rm -rf "$work"
}
trap cleanup EXIT

# --- the timetable and the requests -----------------------------------------
if [ -z "$timetable" ] && [ -f "$data/lirr.xml.gz" ]; then timetable=lirr; fi
queries=""
case "$timetable" in
  "") cp "$root/examples/Trasomat.xml" "$work/Trasomat.xml" ;;
  lirr | subway | bus_bk)
    gzip -dc "$data/$timetable.xml.gz" >"$work/Trasomat.xml"
    queries="$data/$timetable.queries.tsv" ;;
  *) cp "$timetable" "$work/Trasomat.xml" ;;
esac

requests="$work/requests"
{
  echo "/SeznamStanic"
  echo "/"
  echo "/NajdiSpojeni?odkud=Nikde&kam=Nikam&odjezd=7:00"
  echo "/NajdiSpojeni?odkud=Plzen+hl.n."
  echo "/neznama-cesta"
  if [ -n "$queries" ]; then
    head -n 30 "$queries" | while IFS=$'\t' read -r from to time; do
      echo "/NajdiSpojeni?odkud=${from// /+}&kam=${to// /+}&odjezd=$time&prestupy=3&spojeni=5"
    done
  else
    for pair in "Plzen+hl.n.&kam=Praha+hl.n." "Beroun&kam=Zdice" "Praha+hl.n.&kam=Beroun" "Zdice&kam=Plzen+hl.n."; do
      for time in 4:00 7:00 12:30 18:45 23:30; do
        echo "/NajdiSpojeni?odkud=$pair&odjezd=$time&prestupy=3&spojeni=5"
      done
    done
  fi
} >"$requests"
# The search that ab repeats: the first of the list.
load_target="$(sed -n 6p "$requests")"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# --- the servers --------------------------------------------------------------
declare -A port pid
start_trasomat() {  # NAME: its own folder, settings file and port
  local name="$1" folder="$work/$1"
  mkdir -p "$folder"
  ln -sf "$work/Trasomat.xml" "$folder/Trasomat.xml"
  printf '%d Trasomat.xml' "${port[$name]}" >"$folder/Trasomat.ini"
  (cd "$folder" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$trasomat" </dev/null >>"$folder/log.txt" 2>&1) &
  pid[$name]=$!
  echo "${pid[$name]}" >>"$pids"
}

wait_until_serving() {  # PORT: at most 120 s, for the largest timetable
  for _ in $(seq 1200); do
    curl -sf -o /dev/null "http://127.0.0.1:$1/SeznamStanic" && return 0
    sleep 0.1
  done
  echo "nothing answers on port $1" >&2
  return 1
}

stop_trasomat() {  # NAME
  kill "${pid[$1]}"
  wait "${pid[$1]}" 2>/dev/null || true
}

# Resident memory in KiB, and the part that is the process's own (the rest
# is the program and its libraries, shared by all copies).
memory() { awk '/^VmRSS/ {rss = $2} /^RssAnon/ {own = $2} END {printf "%d KiB (own %d KiB)", rss, own}' "/proc/$1/status"; }

# nginx runs the shipped configuration with the ports picked here: the two
# replicas in place of 8081 and 8082, or the first alone.
start_nginx() {  # FOLDER PORT REPLICA_PORT [REPLICA_PORT]
  local folder="$1" listen="$2" first="$3" second="${4:-}"
  mkdir -p "$folder"
  local replace_second="/127\.0\.0\.1:8082 /d"
  [ -z "$second" ] || replace_second="s/127\.0\.0\.1:8082 /127.0.0.1:$second /"
  sed -e "s/listen 80;/listen 127.0.0.1:$listen;/" -e '/listen \[::\]:80;/d' \
    -e "s/127\.0\.0\.1:8081 /127.0.0.1:$first /" -e "$replace_second" \
    "$root/deploy/nginx-trasomat.conf" >"$folder/trasomat.conf"
  cat >"$folder/nginx.conf" <<NGINX
worker_processes 2;
pid $folder/nginx.pid;
error_log $folder/error.log;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $folder/body;
    proxy_temp_path $folder/proxy;
    include $folder/trasomat.conf;
}
NGINX
  /usr/sbin/nginx -p "$folder" -c "$folder/nginx.conf" -e "$folder/error.log"
  wait_until_serving "$listen"
}

for name in single replica1 replica2 nginx nginx1; do port[$name]="$(free_port)"; done
for name in single replica1 replica2; do start_trasomat "$name"; done
for name in single replica1 replica2; do wait_until_serving "${port[$name]}"; done
start_nginx "$work/nginx" "${port[nginx]}" "${port[replica1]}" "${port[replica2]}"
start_nginx "$work/nginx1" "${port[nginx1]}" "${port[replica1]}"
echo "timetable ${timetable:-examples/Trasomat.xml}; replicas on ports ${port[replica1]} and ${port[replica2]}," \
  "nginx on ${port[nginx]}, the single server on ${port[single]}"

# --- 1. the same bytes --------------------------------------------------------
differing=0
count=0
while read -r target; do
  curl -sg -o "$work/direct" "http://127.0.0.1:${port[single]}$target"
  curl -sg -o "$work/proxied" "http://127.0.0.1:${port[nginx]}$target"
  count=$((count + 1))
  if ! cmp -s "$work/direct" "$work/proxied"; then
    echo "differs through nginx: $target" >&2
    differing=$((differing + 1))
  fi
done <"$requests"
echo "1. answers through nginx byte for byte as from the single server: $((count - differing)) of $count"

# --- 2. a rolling restart under load ------------------------------------------
# ab's figures: requests per second and failed requests (errors and answers
# of another length than the first).
ab_figures() { awk '/^Requests per second/ {rps = $4} /^Failed requests/ {failed = $3} /^Non-2xx/ {failed += $3}
                    END {printf "%s %d\n", rps, failed}'; }
ab_run() {  # PORT SECONDS
  ab -q -t "$2" -n 100000000 -c "$clients" "http://127.0.0.1:$1$load_target" 2>&1 | ab_figures
}

# A replica leaves nginx's upstream (marked down, nginx reloaded: its old
# workers finish what they carry) before it is stopped, and comes back once it
# answers again: the way README's rollout of a new timetable goes.
set_down() {  # NAME yes|no
  local line="s/^\(    server 127\.0\.0\.1:${port[$1]} [^;]*\)\( down\);/\1;/"
  [ "$2" = no ] || line="s/^\(    server 127\.0\.0\.1:${port[$1]} [^;]*\);/\1 down;/"
  sed -i "$line" "$work/nginx/trasomat.conf"
  /usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" -s reload
}

wait_until_idle() {  # NAME: no connection open to it, at most 30 s
  for _ in $(seq 300); do
    [ -z "$(ss -Htn state established "( sport = :${port[$1]} )")" ] && return 0
    sleep 0.1
  done
}

ab -q -t 600 -n 100000000 -c "$clients" "http://127.0.0.1:${port[nginx]}$load_target" >"$work/rolling" 2>&1 &
load=$!
sleep "$seconds"
for name in replica1 replica2; do
  set_down "$name" yes
  wait_until_idle "$name"
  stop_trasomat "$name"
  start_trasomat "$name"
  wait_until_serving "${port[$name]}"
  set_down "$name" no
  sleep "$seconds"
done
kill -INT "$load"  # ab prints its figures when interrupted
wait "$load" || true
read -r rolling_rps rolling_failed < <(ab_figures <"$work/rolling")
echo "2. both replicas restarted one after the other under load: $rolling_failed requests failed" \
  "($rolling_rps requests/s through nginx meanwhile)"

# --- 3. throughput and memory -------------------------------------------------
echo "3. $load_target, $clients clients, $seconds s each, requests/s" \
  "($(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) before):"
for run in "single server directly:single" "nginx, 1 replica:nginx1" "nginx, 2 replicas:nginx"; do
  read -r rps failed < <(ab_run "${port[${run#*:}]}" "$seconds")
  printf '   %-24s %10s   (failed: %d)\n' "${run%%:*}" "$rps" "$failed"
  [ "$failed" -eq 0 ] || differing=$((differing + 1))
done
echo "   memory, resident: single server $(memory "${pid[single]}"), replicas $(memory "${pid[replica1]}")" \
  "and $(memory "${pid[replica2]}")"

[ "$differing" -eq 0 ] && [ "$rolling_failed" -eq 0 ]
