#!/usr/bin/env bash
# The Debian packages on a booted Debian 12 (systemd-nspawn), as root; not run
# by the tests or CI. In one fresh container: the server package alone pulls in
# no Qt, the three packages install with apt, systemd-analyze verify passes for
# every unit, the service answers and reloads its timetable without a failed
# request, the refresh converts a feed from a file and from a URL on a loopback
# server and reloads, a broken feed leaves the old timetable serving, the web
# planner answers, and purging leaves nothing behind. In a second one: the
# former single trasomat package, upgraded through the transitional one, keeps
# its settings, timetable and service, and purges cleanly.
#
#   packaging/test-packages.sh [--packages FOLDER] [--former-package DEB]
#
# --packages takes the .deb files built by scripts/package.sh from FOLDER
# instead of building them; --former-package the former package instead of
# building it from commit cb436ba in a temporary worktree. Each check prints
# "ok" or "FAILED"; the status is 1 when one failed. Installs debootstrap and
# systemd-container when missing; the base system and Debian's packages are
# kept in /var/cache/trasomat-package-test for the next run. The containers
# have no network of their own: everything they install is fetched before.
# shellcheck disable=SC2016 # single quotes keep $ for the shell in the container
set -euo pipefail
cd "$(dirname "$0")/.."
repository="$PWD"

packages=""
former_package=""
while [ $# -ge 2 ]; do
  case "$1" in
    --packages) packages="$(realpath "$2")" ;;
    --former-package) former_package="$(realpath "$2")" ;;
    *) break ;;
  esac
  shift 2
done
if [ $# -gt 0 ]; then
  echo "usage: packaging/test-packages.sh [--packages FOLDER] [--former-package DEB]" >&2
  exit 2
fi

cache=/var/cache/trasomat-package-test
mirror="${MIRROR:-http://deb.debian.org/debian}"
former_commit=cb436ba
work="$(mktemp -d /var/tmp/trasomat-package-test.XXXXXX)"
chmod 0755 "$work"
machine=""
nspawn=""
failures=0

# --- Checks -------------------------------------------------------------------

ok() { echo "ok: $*"; }
failed() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: ok when the command succeeds.
check() {
  local description="$1"
  shift
  if "$@"; then ok "$description"; else failed "$description"; fi
}

# --- The container --------------------------------------------------------------

# Runs a shell command inside the booted container, as root.
inside() {
  nsenter --target "$(container_init)" --mount --uts --ipc --net --pid --root --wd -- /usr/bin/env -i \
    PATH=/usr/sbin:/usr/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive /bin/bash -c "$1"
}

# The container's init: the process systemd-nspawn started.
container_init() { pgrep --parent "$nspawn" --newest; }

install_tools() {
  local missing=()
  command -v debootstrap >/dev/null || missing+=(debootstrap)
  command -v systemd-nspawn >/dev/null || missing+=(systemd-container)
  command -v python3 >/dev/null || missing+=(python3)
  [ ${#missing[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# A minimal Debian 12 with systemd, and python3 for the loopback servers and
# clients of the checks; made once.
prepare_base() {
  [ -d "$cache/bookworm" ] && return
  mkdir -p "$cache"
  rm -rf "$cache/bookworm.new"
  debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus,python3 bookworm "$cache/bookworm.new" "$mirror"
  mv "$cache/bookworm.new" "$cache/bookworm"
}

# A copy of the base in which `apt-get install` of each group of .deb files
# finds every package it needs already fetched; then it boots. systemd-nspawn
# neither registers the machine nor asks for a scope of its own, so that the
# host needs no running systemd.
start_container() {
  machine="$work/machine"
  rm -rf "$machine"
  cp -a "$cache/bookworm" "$machine"
  mkdir -p "$cache/archives/partial"
  local group commands="apt-get update -q"
  for group in "$@"; do
    commands+=" && apt-get install -q -y --download-only $group"
  done
  systemd-nspawn --quiet --keep-unit --register=no --directory="$machine" --bind-ro="$work:/test" \
    --bind="$cache/archives:/var/cache/apt/archives" /bin/bash -c "$commands" >"$work/fetch.log" 2>&1 ||
    { cat "$work/fetch.log" && return 1; }
  rm -f "$cache/archives"/trasomat*.deb # copies of the packages under test

  systemd-nspawn --quiet --keep-unit --register=no --boot --private-network --directory="$machine" --bind-ro="$work:/test" \
    --bind="$cache/archives:/var/cache/apt/archives" >"$work/console.log" 2>&1 &
  nspawn=$!
  local _ state=""
  for _ in $(seq 60); do
    state="$(inside 'systemctl is-system-running --wait' 2>/dev/null)" && break
    [ "$state" = degraded ] && break
    sleep 1
  done
  echo "container booted: ${state:-no answer}"
  [ -n "$state" ] || { tail -n 20 "$work/console.log" && return 1; }
}

stop_container() {
  [ -n "$nspawn" ] || return 0
  kill "$nspawn" 2>/dev/null || true # the container powers off
  local _
  for _ in $(seq 30); do
    kill -0 "$nspawn" 2>/dev/null || break
    sleep 1
  done
  kill -9 "$nspawn" 2>/dev/null || true
  wait "$nspawn" 2>/dev/null || true
  nspawn=""
  rm -rf "$machine"
}

cleanup() {
  stop_container
  if [ -d "$work/former-tree" ]; then git worktree remove --force "$work/former-tree"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- What the checks use ------------------------------------------------------------

build_packages() {
  if [ -z "$packages" ]; then
    packages="$work/built"
    mkdir "$packages"
    local built
    mapfile -t built < <(scripts/package.sh)
    cp "${built[@]}" "$packages/"
  fi
  mkdir "$work/packages"
  cp "$packages"/trasomat{,-server,-desktop,-web}_*.deb "$work/packages/"
}

build_former_package() {
  mkdir "$work/former"
  if [ -z "$former_package" ]; then
    local tree="$work/former-tree"
    git worktree add --detach "$tree" "$former_commit" >/dev/null
    former_package="$work/former/$(basename "$("$tree/scripts/package.sh" | tail -n 1)")"
    cp "$tree/build-package/$(basename "$former_package")" "$former_package"
    git worktree remove --force "$tree"
  else
    cp "$former_package" "$work/former/"
  fi
}

# GTFS feeds of one route each, running every day: a.zip and b.zip with
# stations of their own, broken.zip whose stop times name a stop that is not
# there.
write_feeds() {
  mkdir "$work/feeds"
  python3 - "$work/feeds" <<'PYTHON'
import sys, zipfile
folder = sys.argv[1]
def feed(name, stations, stop_times_stop=None):
    stops = "".join(f"S{i},{s},50.0{i},14.4{i}\n" for i, s in enumerate(stations))
    times = "".join(f"T1,07:{10 * i:02d}:00,07:{10 * i:02d}:00,{stop_times_stop or f'S{i}'},{i}\n"
                    for i in range(len(stations)))
    files = {
        "agency.txt": "agency_id,agency_name,agency_url,agency_timezone\nA,Test,https://example.org,Europe/Prague\n",
        "calendar.txt": "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
                        "D,1,1,1,1,1,1,1,20000101,20991231\n",
        "routes.txt": "route_id,agency_id,route_short_name,route_long_name,route_type\nR,A,1,,3\n",
        "trips.txt": "route_id,service_id,trip_id\nR,D,T1\n",
        "stops.txt": "stop_id,stop_name,stop_lat,stop_lon\n" + stops,
        "stop_times.txt": "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n" + times,
    }
    with zipfile.ZipFile(f"{folder}/{name}", "w") as archive:
        for file, text in files.items():
            archive.writestr(file, text)
feed("a.zip", ["Alfa", "Beta"])
feed("b.zip", ["Gama", "Delta"])
feed("broken.zip", ["Epsilon", "Zeta"], stop_times_stop="S9")
PYTHON
  chmod 0644 "$work/feeds"/*
}

# Two timetables for the reload: the shared real networks where they are, the
# LIRR's and the subway's (which takes a good part of a second to load), else
# the sample with one more line each.
write_timetables() {
  mkdir "$work/timetables"
  local shared="$repository/../shared/data" timetable
  if [ -e "$shared/lirr.xml.gz" ] && [ -e "$shared/subway.xml.gz" ]; then
    gzip -dc "$shared/lirr.xml.gz" >"$work/timetables/first.xml"
    gzip -dc "$shared/subway.xml.gz" >"$work/timetables/second.xml"
  else
    for timetable in first second; do
      { cat examples/Trasomat.xml
        printf '<Linka cislo="X">\r\n  <Stanice odjezd="1:00">%s A</Stanice>\r\n' "$timetable"
        printf '  <Stanice prijezd="1:10">%s B</Stanice>\r\n</Linka>\r\n' "$timetable"; } >"$work/timetables/$timetable.xml"
    done
  fi
  chmod 0644 "$work/timetables"/*
}

# The stations of a timetable file on the host, in Windows-1250, sorted.
stations_of() {
  grep -a -o '>[^<]*</Stanice>' "$work/timetables/$1.xml" | sed -e 's/^>//' -e 's/<\/Stanice>$//' | LC_ALL=C sort -u
}

# A station of one timetable that the other lacks, in UTF-8.
station_only_in() {
  LC_ALL=C comm -23 <(stations_of "$1") <(stations_of "$2") | head -n 1 | iconv -f cp1250 -t utf-8
}

# A loopback client that asks for the station list, every time on a new
# connection, until /tmp/stop-asking exists (at most 5 minutes), and then
# prints how many answers came, how many failed and the distinct answers'
# sizes. An answer fails unless it is whole: status line, header and a
# station list to its end.
write_client() {
  cat >"$work/ask-stations.py" <<'PYTHON'
import os, socket, sys, time
port = int(sys.argv[1])
answers, failures, sizes = 0, 0, set()
deadline = time.monotonic() + 300
while not os.path.exists("/tmp/stop-asking") and time.monotonic() < deadline:
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
            connection.sendall(b"GET /SeznamStanic HTTP/1.0\r\n\r\n")
            answer = b""
            while chunk := connection.recv(65536):
                answer += chunk
        whole = answer.startswith(b"HTTP/1.0 200 OK\r\n") and answer.endswith(b"</SeznamStanic>\r\n")
    except OSError:
        whole = False
    answers += 1
    if whole:
        sizes.add(len(answer))
    else:
        failures += 1
        time.sleep(0.01)  # a server that is gone is not asked in a tight loop
print(answers, failures, " ".join(str(size) for size in sorted(sizes)))
PYTHON
}

# --- Checks inside the container -------------------------------------------------------

indent() { sed 's/^/    /'; }

# What a command inside says, indented in the run's output.
show() { inside "$1" 2>&1 | indent; }

# The server's station list in UTF-8, asked through bash alone: the former
# package brings no curl.
station_list() {
  inside "timeout 10 bash -c 'exec 3<>/dev/tcp/127.0.0.1/${1:-8080} && printf \"GET /SeznamStanic HTTP/1.0\r\n\r\n\" >&3 &&
          cat <&3' 2>/dev/null | iconv -f cp1250 -t utf-8"
}

# Waits (at most 30 s) until the server's station list holds the station.
serves_station() {
  local _
  for _ in $(seq 30); do
    station_list "${2:-8080}" | grep -qF "<Stanice>$1</Stanice>" && return 0
    sleep 1
  done
  return 1
}

# Until the server reloads on SIGHUP, a reload may end it: started again, the
# checks after it still tell something.
keep_serving() {
  if ! inside 'systemctl is-active --quiet trasomat'; then
    echo "    trasomat.service is not running any more; its last lines:"
    show 'journalctl -u trasomat -n 5 --no-pager -o cat'
    inside 'systemctl restart trasomat' || true
  fi
}

# apt-get with the arguments inside; its output goes to /tmp/apt.log, whose
# end is shown when it fails.
apt_get() {
  inside "apt-get -q -y $* >>/tmp/apt.log 2>&1" && return 0
  show 'tail -n 15 /tmp/apt.log'
  return 1
}

main_pid() { inside 'systemctl show -p MainPID --value trasomat'; }

# The service's soft limit on descriptors is above the 1,024 a service gets
# otherwise (the container's own hard limit may keep it below the unit's).
more_descriptors() {
  local limit
  limit="$(inside 'grep "Max open files" /proc/$(systemctl show -p MainPID --value trasomat)/limits' | awk '{print $4}')"
  echo "    soft limit on descriptors: $limit"
  [ "${limit:-0}" -gt 1024 ]
}

no_qt_installed() { ! inside "dpkg-query -W -f '\${Package}\n' | grep -i qt"; }

links_completely() { ! inside "ldd $* | grep 'not found'"; }

links_no_qt() { ! inside "ldd $* | grep -i qt"; }

# Says nothing and ends with status 0 when every unit is sound.
verify_units() {
  local said
  said="$(inside 'systemd-analyze verify trasomat.service trasomat-refresh.service trasomat-refresh.timer \
                  trasomat-web.service 2>&1; echo "status $?"')"
  indent <<<"$said"
  [ "$said" = "status 0" ]
}

web_answers() {
  inside 'curl -s --max-time 10 -o /dev/null -w "%{http_code}" http://127.0.0.1:8081/ | grep -qx 200' &&
    inside 'curl -s --max-time 10 "http://127.0.0.1:8081/api/stations?q=plzen" | grep -q "Plze"'
}

# Puts a timetable in place under the service's name, as a refresh does.
put_timetable() {
  inside "cp /test/timetables/$1.xml /var/lib/trasomat/Trasomat.xml.next &&
          mv /var/lib/trasomat/Trasomat.xml.next /var/lib/trasomat/Trasomat.xml"
}

# The timetable swaps three times while a client asks without a pause: no
# answer fails, the answers come from both timetables, the process stays.
reload_without_failed_request() {
  put_timetable first && inside 'systemctl restart trasomat'
  serves_station "$(station_only_in first second)" || return 1
  local before after summary client swaps=0 timetable other
  before="$(main_pid)"
  inside 'rm -f /tmp/stop-asking'
  inside 'python3 /test/ask-stations.py 8080' >"$work/client.out" &
  client=$!
  for timetable in second first second; do
    other="$([ "$timetable" = first ] && echo second || echo first)"
    if ! put_timetable "$timetable" || ! inside 'systemctl reload trasomat'; then break; fi
    serves_station "$(station_only_in "$timetable" "$other")" || break
    swaps=$((swaps + 1))
  done
  inside 'touch /tmp/stop-asking'
  wait "$client" || true
  after="$(main_pid)"
  summary="$(cat "$work/client.out")"
  echo "    $swaps of 3 swaps; answers, failed, sizes: $summary; main process $before, then $after"
  show 'journalctl -u trasomat -n 4 --no-pager -o cat'
  local answers failed sizes
  read -r answers failed sizes <<<"$summary"
  [ "$swaps" -eq 3 ] && [ "${answers:-0}" -gt 0 ] && [ "${failed:-1}" -eq 0 ] && [ "$(wc -w <<<"$sizes")" -eq 2 ] &&
    [ "$before" = "$after" ]
}

set_feed() { inside "sed -i 's|^FEED=.*|FEED=$1|' /etc/default/trasomat"; }

refresh() { inside 'systemctl start trasomat-refresh.service'; }

timetable_holds() { inside "iconv -f cp1250 -t utf-8 /var/lib/trasomat/Trasomat.xml | grep -q '>$1</Stanice>'"; }

timetable_sum() { inside 'md5sum /var/lib/trasomat/Trasomat.xml'; }

# What the last refresh wrote to the journal.
refresh_log() {
  inside 'journalctl --no-pager -o cat _SYSTEMD_INVOCATION_ID="$(systemctl show -p InvocationID --value trasomat-refresh)"'
}

# Nothing runs without FEED: the timetable stays as it is.
refresh_waits_for_feed() {
  local before
  before="$(timetable_sum)"
  refresh && [ "$(timetable_sum)" = "$before" ] &&
    inside 'journalctl -u trasomat-refresh --no-pager -o cat | grep -q "exec-condition"'
}

# A feed the refresh must refuse: it fails, the timetable file stays, the
# server goes on with it and the journal says why.
refresh_refuses() {
  local before log
  before="$(timetable_sum)"
  set_feed "$1"
  if refresh 2>/dev/null; then return 1; fi
  log="$(refresh_log)"
  indent <<<"$log"
  [ "$(timetable_sum)" = "$before" ] && grep -q "$2" <<<"$log" && grep -q "the timetable in use stays" <<<"$log" &&
    serves_station Gama
}

# Nothing of the packages stays: no state, settings, user, unit or package.
purged() {
  inside '! test -e /var/lib/trasomat && ! test -e /etc/default/trasomat && ! test -e /etc/default/trasomat-web &&
          ! getent passwd trasomat >/dev/null && test -z "$(find /etc/systemd /lib/systemd -name "trasomat*")" &&
          test -z "$(dpkg-query -W -f "\${db:Status-Abbrev} \${Package}\n" "trasomat*" 2>/dev/null | grep -v "^un")" &&
          ! grep -qxE "trasomat-server|trasomat-web|Trasomat" /proc/[0-9]*/comm'
}

# --- The runs -------------------------------------------------------------------------

fresh_installation() {
  echo "== a fresh Debian 12"
  start_container "/test/packages/trasomat-{server,desktop,web}_*.deb"

  check "the server package installs with apt" apt_get install /test/packages/trasomat-server_*.deb
  check "the server package pulls in no Qt" no_qt_installed
  check "its programs find every library" links_completely /usr/bin/trasomat-{server,query,gtfs}
  check "  ... and none of Qt" links_no_qt /usr/bin/trasomat-{server,query,gtfs}
  check "trasomat.service answers with the sample timetable" serves_station "Praha hl.n."
  check "the desktop and web packages install with apt" apt_get install /test/packages/trasomat-{desktop,web}_*.deb
  check "their programs find every library" links_completely /usr/bin/Trasomat /usr/bin/Dotaznik /usr/bin/trasomat-web
  check "systemd-analyze verify passes for every unit" verify_units
  check "the web unit answers, asking the local server" web_answers
  check "the server may hold more than 1,024 descriptors" more_descriptors
  show 'systemd-analyze security --no-pager trasomat.service trasomat-web.service trasomat-refresh.service | tail -n 4'
  check "the timer is enabled and waiting" inside 'systemctl is-enabled --quiet trasomat-refresh.timer &&
    systemctl is-active --quiet trasomat-refresh.timer'

  check "systemctl reload trasomat swaps the timetable without a failed request" reload_without_failed_request
  keep_serving

  check "the refresh does nothing until FEED is set" refresh_waits_for_feed
  set_feed /test/feeds/a.zip
  check "the refresh converts a feed from a file" refresh
  refresh_log | indent
  check "  ... and moves it into place" timetable_holds Alfa
  check "  ... and the server answers from it" serves_station Alfa
  keep_serving

  inside 'systemd-run --quiet --unit=feeds python3 -m http.server 8090 --bind 127.0.0.1 --directory /test/feeds'
  set_feed http://127.0.0.1:8090/b.zip
  check "the refresh converts a feed from a URL on a loopback server" refresh
  refresh_log | indent
  check "  ... and moves it into place" timetable_holds Gama
  check "  ... and the server answers from it" serves_station Gama
  keep_serving

  check "a broken feed leaves the old timetable serving" \
    refresh_refuses http://127.0.0.1:8090/broken.zip "unknown stop_id"
  check "a feed that is not there leaves the old timetable serving" \
    refresh_refuses http://127.0.0.1:8090/missing.zip "404"

  check "the three packages purge" apt_get purge trasomat-server trasomat-desktop trasomat-web
  check "  ... and leave nothing behind" purged
  stop_container
}

upgrade_from_former_package() {
  echo "== an upgrade from the former single package ($(basename "$former_package"))"
  start_container "/test/former/*.deb" "/test/packages/trasomat_*.deb /test/packages/trasomat-{server,desktop}_*.deb"

  check "the former package installs" apt_get install /test/former/*.deb
  # An operator's own timetable and port.
  inside 'trasomat-gtfs /test/feeds/a.zip /var/lib/trasomat/Vlastni.xml --date "$(date +%Y%m%d)" 2>/dev/null &&
          chown trasomat: /var/lib/trasomat/Vlastni.xml && printf "8085 Vlastni.xml" >/var/lib/trasomat/Trasomat.ini &&
          systemctl restart trasomat'
  check "  ... the operator's own timetable on port 8085" serves_station Alfa 8085

  check "the transitional package upgrades it to trasomat-server and trasomat-desktop" \
    apt_get install /test/packages/trasomat_*.deb /test/packages/trasomat-{server,desktop}_*.deb
  show 'dpkg-query -W -f "\${db:Status-Abbrev} \${Package} \${Version}\n" "trasomat*"'
  check "  ... the service runs trasomat-server" inside 'test "$(readlink /proc/$(systemctl show -p MainPID --value trasomat)/exe)" = /usr/bin/trasomat-server'
  check "  ... with the operator's settings and timetable" serves_station Alfa 8085
  check "  ... enabled as before, the refresh timer too" \
    inside 'systemctl is-enabled --quiet trasomat && systemctl is-enabled --quiet trasomat-refresh.timer'

  check "the transitional package goes" apt_get remove trasomat
  check "  ... without a trace" inside '! dpkg-query -W -f "\${db:Status-Abbrev}\n" trasomat 2>/dev/null | grep -qv "^un"'
  check "  ... and the service stays" serves_station Alfa 8085

  check "purge removes the rest" apt_get purge trasomat-server trasomat-desktop
  check "  ... and leaves nothing behind" purged
  stop_container
}

install_tools
prepare_base
build_packages
build_former_package
write_feeds
write_timetables
write_client
fresh_installation
upgrade_from_former_package
echo "$failures failed"
[ "$failures" -eq 0 ]
