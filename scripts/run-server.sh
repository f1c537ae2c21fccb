#!/usr/bin/env bash
# Builds everything and starts Trasomat with the sample timetable of examples/
# (port 8080, from examples/Trasomat.ini). On a desktop it asks for its
# settings in a dialog and then lives in the notification area; without a
# display it runs in the terminal: the log on standard output, Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd examples
exec ../build/server/shell/Trasomat
