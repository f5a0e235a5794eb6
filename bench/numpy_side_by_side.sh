#!/usr/bin/env bash
# The all-core step for N = 20000 sources beside the NumPy script of the same
# sum, in alternating rounds, so both see the same machine load. Prints the ns
# per source step of each and their ratio per round, then the median ratio.
#
#   bench/numpy_side_by_side.sh [path/to/numpy_curve.py] [rounds]
#
# Needs a release build (cmake --build --preset release) and Debian's python3
# with python3-numpy.
set -euo pipefail
cd "$(dirname "$0")/.."
peer="${1:-../shared/peers/numpy_curve.py}"
rounds="${2:-5}"
bench=build/release/bench/interference_bench
python=/usr/bin/python3

ratios=()
for round in $(seq "$rounds"); do
  ours=$("$bench" --benchmark_filter='^BM_Threads/20000/0/real_time$' --benchmark_min_time=2 2>/dev/null |
    sed -n 's/.*step=\([0-9.]*\)ns.*/\1/p')
  numpy=$("$python" "$peer" 20000 3 | sed -n 's/.*median=\([0-9.]*\).*/\1/p')
  ratio=$(awk -v a="$ours" -v b="$numpy" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$ratio")
  echo "round $round: ours ${ours} ns/step (all cores), numpy ${numpy} ns/step, ratio ${ratio}"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { print "median ratio (ours / numpy): " r[int((NR + 1) / 2)] }'
