#!/usr/bin/env bash
# Runs trasomat-gtfs on feeds made to fill the memory or the disk and prints
# the error, the time and the peak memory of each. Not run by the tests (it
# writes 1 GB zips of a few MB each); needs python3 and /usr/bin/time.
#   tests/gtfs/limit-cases.sh [TRASOMAT_GTFS]
#   rows    stop_times.txt: 1 GB of rows of a running trip, packed 400 to 1
#   field   stops.txt: a quotation mark left open, one field of 1 GB
#   commas  stops.txt: a row of 1 GB of commas, a billion empty fields
#   freq    a 1,099-byte frequencies.txt: a run every second all day, 46 times
set -euo pipefail
tool="$(realpath "${1:-$(dirname "$0")/../../build/tools/gtfs/trasomat-gtfs}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PYTHON'
import zipfile
base = {
    "agency.txt": "agency_id,agency_name,agency_url,agency_timezone\nA,Agency,https://example.org,Europe/Prague\n",
    "calendar.txt": "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
                    "WD,1,1,1,1,1,0,0,20260101,20261231\n",
    "routes.txt": "route_id,agency_id,route_short_name,route_long_name,route_type\nR1,A,9,,0\n",
    "trips.txt": "route_id,service_id,trip_id\nR1,WD,T1\n",
    "stops.txt": "stop_id,stop_name,stop_lat,stop_lon\nS1,Repy,50.0,14.3\nS2,Andel,50.07,14.4\n",
    "stop_times.txt": "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                      "T1,07:05:00,07:05:00,S1,1\nT1,07:20:00,07:21:00,S2,2\n",
}

def write(path, name, contents):
    """The base feed with `name` replaced; `contents` is a text or (head, unit, bytes) to repeat."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as feed:
        for other, text in base.items():
            if other != name:
                feed.writestr(other, text)
        if isinstance(contents, str):
            feed.writestr(name, contents)
            return
        head, unit, size = contents
        with feed.open(name, "w", force_zip64=True) as file:
            file.write(head.encode())
            chunk = (unit * ((1 << 20) // len(unit))).encode()
            for _ in range(size // len(chunk)):
                file.write(chunk)

gigabyte = 1 << 30
write("rows.zip", "stop_times.txt", (base["stop_times.txt"], "T1,07:05:00,07:05:00,S1,1\n", gigabyte))
write("field.zip", "stops.txt", ('stop_id,stop_name\nS1,"Repy', "x", gigabyte))
write("commas.zip", "stops.txt", ("stop_id,stop_name\nS1,Repy", ",", gigabyte))
write("freq.zip", "frequencies.txt",
      "trip_id,start_time,end_time,headway_secs\n" + "T1,00:00:00,24:00:00,1\n" * 46)
PYTHON

for feed in rows field commas freq; do
  echo "== $feed ($(stat -c %s "$feed.zip") bytes)"
  /usr/bin/time -f "%e s, peak %M KB" "$tool" "$feed.zip" out.xml --date 20261014 2>&1 | tail -3 || true
  rm -f out.xml
done
