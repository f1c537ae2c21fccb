# What the scripts that run Trasomat by hand share; sourced, not run.

# A loopback port on which nothing listens right now.
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# Waits up to a minute for the server that logs into FOLDER/log to listen;
# ends the script, naming the TIMETABLE, when it does not.
wait_until_listening() {
  local folder="$1" timetable="$2"
  for _ in $(seq 600); do
    grep -q "Server spuštěn na portu" "$folder/log" 2>/dev/null && return
    sleep 0.1
  done
  echo "Trasomat did not start on $timetable" >&2
  exit 1
}
