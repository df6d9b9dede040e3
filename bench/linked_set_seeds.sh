#!/usr/bin/env bash
# Sets of linked grids of growing size, one set a run (each its own process), seed by seed: the
# CPU seconds of a run (user + system, since the machine may be busy) and whether it made the set,
# beside another build's figures when QUORBEL_BASE_BUILD names its tree, so that two builds are
# compared in one run. No target: it shows where a rule between grids stops scaling.
#   bench/linked_set_seeds.sh [RULES] [SIZE] [LEVEL]   (RULES catalogue rows, default 60,20: Twins
#                                                     Differents with No Consecutive; size 9; level 2)
# Environment: GRIDS, the set sizes (default "2 3 4 6 12"); SEEDS (default "1 2 3"); JOBS, runs at
# once (default 1: the counts' time limit is wall time, so parallel runs make sets harder).
# One line a set size and seed: "grids seed [base_cpu_s base_made] cpu_s made", made "ok" or
# "failed", and per set size the mean CPU seconds of each build.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORBEL_BUILD_DIR:-$root/build}
tool=$build/bench/quorbel-bench
base=${QUORBEL_BASE_BUILD:+$QUORBEL_BASE_BUILD/bench/quorbel-bench}
rules=${1:-60,20}
size=${2:-9}
level=${3:-2}
read -r -a counts <<< "${GRIDS:-2 3 4 6 12}"
read -r -a seeds <<< "${SEEDS:-1 2 3}"
jobs=${JOBS:-1}

# TOOL GRIDS SEED: "cpu_s made" of one run.
one_run() {
  local tool=$1 grids=$2 seed=$3 timing made
  timing=$(mktemp)
  if /usr/bin/time -f "%U %S" -o "$timing" "$tool" generate --size "$size" --level "$level" --count 1 \
    --seed "$seed" --rules "$rules" --grids "$grids" > /dev/null 2>&1; then
    made=ok
  else
    made=failed
  fi
  awk -v m="$made" 'END { printf "%.1f %s\n", $1 + $2, m }' "$timing"
  rm -f "$timing"
}

# GRIDS SEED: the line of one set size and seed.
one_line() {
  local line="$1 $2"
  [ -n "$base" ] && line+=" $(one_run "$base" "$1" "$2")"
  echo "$line $(one_run "$tool" "$1" "$2")"
}
export -f one_run one_line
export tool base size level rules

echo "rules $rules, size $size, level $level; columns: grids seed ${base:+base_cpu_s base_made }cpu_s made"
# shellcheck disable=SC2016 # the child shell expands its own arguments
lines=$(for grids in "${counts[@]}"; do
  for seed in "${seeds[@]}"; do
    echo "$grids $seed"
  done
done | xargs -P "$jobs" -L 1 bash -c 'one_line "$0" "$1"' | sort -k1,1n -k2,2n)
echo "$lines"
awk -v two="${base:+1}" '{ n[$1]++; a[$1] += $3; if (two) b[$1] += $5 }
  END { for (g in n)
          if (two) printf "grids %d: mean base %.1f s, ours %.1f s\n", g, a[g] / n[g], b[g] / n[g];
          else printf "grids %d: mean %.1f s\n", g, a[g] / n[g] }' <<< "$lines" | sort -k2,2n
