#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs the content
# reader fuzzer for a short while (FUZZ_SECONDS, default 30). Exits non-zero
# when the fuzzer finds a crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARKHAVEN_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target content_fuzz -j "$(nproc)"

# Seeds: a small but complete content set (every typed group, the required
# constant, one item of a few kinds) and the three tables, NUL-separated.
corpus="$build/content_corpus"
mkdir -p "$corpus"
groups=(RESOURCE_ITEMS BOOSTER_PACKS BOOSTER_2X_ATTACK_LEVELS BOOSTER_2X_PRODUCTION_LEVELS BOOSTER_SHIELD_LEVELS
  SCENE_ITEMS PLAYER_LEVEL UNIT_LEVEL BOSS_LEVEL MISSIONS TUTORIALS MARKET DAILY_REWARDS DIALOGUES BOSSES LOCATIONS
  MAPS PROJECTILES SHOP CRATES MENU_ITEMS KINGDOM_ITEMS PET_ITEMS LOCAL_NOTIFICATION QUEST_ITEMS SPIN_WHEELS
  DRIVING_SCHOOL_LESSONS)
subs='{"GAME_CONFIGS":{"subgroups":[],"items":[{"id":1,"name":"MAX_UNITS_COUNTS","data":{"C":{"uc":[{"58":3}]}}}]}}'
for g in "${groups[@]}"; do
  items='[]'
  case "$g" in
    RESOURCE_ITEMS) items='[{"id":148,"name":"COINS","data":{"C":{"n":"Coins","inc":500,"mx":99999}}}]' ;;
    SCENE_ITEMS) items='[{"id":56,"name":"R","data":{"C":{"c":{"151":10},"gr":[{"148":2}]},"A":{"atv":"0.5:1:3"},"R":{}}}]' ;;
    MARKET) items='[{"id":159,"name":"G","data":{"C":{"il":[{"56":0}]}}}]' ;;
    MISSIONS) items='[{"id":2001,"name":"CAMPAIGN_01","data":{"C":{"r":[{"148":10}],"wt":"1:2"},"T":{"t1sc":2,"hot":"1:30"}}}]' ;;
    UNIT_LEVEL) items='[{"id":3001,"name":"LEVEL_1","data":{"C":{"ur":2}}}]' ;;
    KINGDOM_ITEMS) items='[{"id":851,"name":"K","data":{"C":{"upc":"100,200"}}}]' ;;
  esac
  subs="$subs,{\"$g\":{\"subgroups\":[],\"items\":$items}}"
done
{
  printf '{"groups":[{"ROOT":{"subgroups":[%s],"items":[]}}]}' "$subs"
  printf '\0--T--,word;row,#####word#r####w#,100\n-T-,coin;icon,coin#i###c#######,100\n'
  printf '\0'; printf '1,300\n2,350\r\n'
  printf '\0h\n1,3,0\n2,0,0\n'
} > "$corpus/seed_small"

mkdir -p "$build/fuzz_artifacts"
"$build/content_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/fuzz_artifacts/" "$corpus"
