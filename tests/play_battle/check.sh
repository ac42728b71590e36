#!/usr/bin/env bash
# Command-line battles (--play-battle) that must end the way a player
# expects, each on a fresh profile. usage: check.sh PARKHAVEN CASE
#   custom_idle       nobody plays the custom battle: the opponent wins
#   campaign5         the autopilot wins campaign 5; the log holds the
#                     opponent's squad drops, waits and an air drop
#   custom_replay     the autopilot's custom battle, twice the same line
#   campaign1_seeds   campaign 1 twice the same victory; another seed, another log
#   campaign50        a new player's autopilot wins a four-trench battle with a
#                     bunker (its squads gather, push and make room again)
set -u
bin=$1; case_name=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# play NAME ARGS...: runs one battle on profile $dir/NAME; prints its result line.
play() {
  local name=$1; shift
  mkdir -p "$dir/$name"
  local out
  out=$("$bin" --headless --data-dir "$dir/$name" --play-battle "$@" 2>&1)
  local rc=$?
  local line
  line=$(grep -E '^Battle ' <<<"$out" | tail -n 1)
  echo "$line" >&2
  [ -n "$line" ] || fail "no result line from --play-battle $*"
  [ "$rc" = 0 ] || fail "exit $rc from --play-battle $*: $line"
  echo "$line"
}
expect_prefix() { [[ "$1" == "$2"* ]] || fail "expected '$2...', got '$1'"; }
hash_of() { sed -E 's/.*log ([0-9a-f]+).*/\1/' <<<"$1"; }

case "$case_name" in
  custom_idle)
    expect_prefix "$(play a custom --seed 3)" "Battle defeat custom "
    ;;
  campaign5)
    expect_prefix "$(play a campaign 5 --autopilot --seed 1)" "Battle victory campaign 5 "
    log="$dir/a/battle.log"
    for what in "opponent drop squad" "opponent wait" "opponent air"; do
      grep -q " $what " "$log" || fail "battle.log has no '$what' line"
    done
    ;;
  custom_replay)
    first=$(play a custom --autopilot --seed 7)
    expect_prefix "$first" "Battle victory custom "
    second=$(play b custom --autopilot --seed 7)
    [ "$first" = "$second" ] || fail "the same seed gave '$first' and '$second'"
    ;;
  campaign1_seeds)
    first=$(play a campaign 1 --autopilot --seed 1)
    expect_prefix "$first" "Battle victory campaign 1 "
    second=$(play b campaign 1 --autopilot --seed 1)
    [ "$first" = "$second" ] || fail "the same seed gave '$first' and '$second'"
    other=$(play c campaign 1 --autopilot --seed 2)
    expect_prefix "$other" "Battle victory campaign 1 "
    [ "$(hash_of "$first")" != "$(hash_of "$other")" ] || fail "seeds 1 and 2 logged the same battle"
    ;;
  campaign50)
    expect_prefix "$(play a campaign 50 --autopilot --seed 1)" "Battle victory campaign 50 "
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
