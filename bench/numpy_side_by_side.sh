#!/usr/bin/env bash
# The step for N = 20000 sources, on all cores and on one, beside the NumPy
# script of the same sum, in alternating rounds, so all see the same machine
# load. Prints the ns per source step of each and the ratios per round, then
# the median ratios. NumPy computes on one core; on a busy machine the all-core
# figure suffers most, since its threads wait for a second free core.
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

step() {
  "$bench" --benchmark_filter="^BM_Threads/20000/$1/real_time\$" --benchmark_min_time=2 2>/dev/null |
    sed -n 's/.*step=\([0-9.]*\)ns.*/\1/p'
}

ratios=()
serialRatios=()
for round in $(seq "$rounds"); do
  ours=$(step 0)
  numpy=$("$python" "$peer" 20000 3 | sed -n 's/.*median=\([0-9.]*\).*/\1/p')
  serial=$(step 1)
  ratio=$(awk -v a="$ours" -v b="$numpy" 'BEGIN { printf "%.3f", a / b }')
  serialRatio=$(awk -v a="$serial" -v b="$numpy" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$ratio")
  serialRatios+=("$serialRatio")
  echo "round $round: ours ${ours} ns/step on all cores, ${serial} on one; numpy ${numpy};" \
    "ratios ${ratio} (all cores), ${serialRatio} (one core)"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ r[NR] = $1 } END { print r[int((NR + 1) / 2)] }'; }
echo "median ratio ours / numpy: $(median "${ratios[@]}") on all cores, $(median "${serialRatios[@]}") on one"

# Processor time per step, which other work on the machine distorts least: ours
# on one thread from the benchmark's CPU column, NumPy's from the process clock
# around its own curve function. On an idle machine the all-core step comes
# close to the one-thread figure divided by the cores, the samples being
# independent.
oursCpu=$("$bench" --benchmark_filter='^BM_Threads/20000/1/real_time$' --benchmark_min_time=2 2>/dev/null |
  awk '/BM_Threads/ { print $4 * 1e6 / 12800000 }')
numpyCpu=$("$python" -c "
import sys, time
sys.path.insert(0, sys.argv[1])
import numpy_curve
numpy_curve.curve(20000)
start = time.process_time()
for _ in range(3):
    numpy_curve.curve(20000)
print((time.process_time() - start) / 3 / 12800000 * 1e9)" "$(dirname "$peer")")
cores=$(nproc)
awk -v a="$oursCpu" -v b="$numpyCpu" -v c="$cores" 'BEGIN {
  printf "processor time per step: ours %.1f ns on one thread, numpy %.1f ns; ratio %.2f, on %d cores %.2f\n",
    a, b, a / b, c, a / c / b }'
