#!/bin/bash
# Two games on loopback play one local-network match: the host broadcasts on
# 127.255.255.255, the other joins the first host it hears. One must print
# "Battle victory lan", the other "Battle defeat lan", both exit 0, and each
# log names the other player.
#   lan_pair.sh GAME [PORT]
set -u
game=$1
port=${2:-$(( 20000 + ($$ % 20000) ))}
dir=$(mktemp -d /tmp/parkhaven-lan-XXXXXX)
trap 'rm -rf "$dir"' EXIT
timeout 240 "$game" --headless --autopilot --lan-speed 4 --seed 1 --lan-host --lan-port "$port" >"$dir/host.log" 2>&1 &
host=$!
timeout 240 "$game" --headless --autopilot --lan-speed 4 --seed 2 --lan-join --lan-port "$port" >"$dir/join.log" 2>&1 &
join=$!
wait $host; host_rc=$?
wait $join; join_rc=$?
fail=0
say() { echo "lan_pair: $*"; fail=1; }
[ $host_rc -eq 0 ] || say "host exited $host_rc"
[ $join_rc -eq 0 ] || say "joining game exited $join_rc"
results=$(grep -h -o -E "^Battle (victory|defeat) lan$" "$dir/host.log" "$dir/join.log" | sort | tr '\n' ' ')
[ "$results" = "Battle defeat lan Battle victory lan " ] || say "expected one victory and one defeat, got: '$results'"
grep -q "Server created, listening on port: $port" "$dir/host.log" || say "the host did not log its port"
grep -q "Client connected: Guest2" "$dir/host.log" || say "the host log does not name the other player"
grep -q "Connected to host Host1" "$dir/join.log" || say "the joining log does not name the host"
if [ $fail -ne 0 ]; then
  echo "--- host (last lines)"; tail -n 30 "$dir/host.log"
  echo "--- join (last lines)"; tail -n 30 "$dir/join.log"
  exit 1
fi
echo "lan_pair: $(grep -h -E '^Battle' "$dir/host.log") (host), $(grep -h -E '^Battle' "$dir/join.log") (join)"
