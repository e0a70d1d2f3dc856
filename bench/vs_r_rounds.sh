# Sourced by the bench/*_vs_r.sh scripts: runs the program's side and R's sides of a comparison
# interleaved, round after round, and summarises them with bench/vs_r.R.
#   run_rounds rounds work side...   each side is a shell function printing one result record;
#                                    round i keeps side S's record in work/S.i. Odd rounds run
#                                    the sides in the order given, even rounds in reverse, so
#                                    that neither side always meets a warmer machine.
#   summarize work "title" ours r-side...
# Sourcing it also sets what every comparison takes: root (the repository), build (the first
# argument, or build/ of the repository), rounds (the second argument, or 5) and work (a folder
# removed when the script ends), and it builds the benchmarks there.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
rounds="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A plain build leaves the benchmarks out; bring them up to date in the given build folder.
cmake --build "$build" --target benchmarks >&2

# The sides see the caller's variables, so these locals have names of their own.
run_rounds() {
  local _count="$1" _records="$2"
  shift 2
  local _sides=("$@") _round _k _side
  for ((_round = 1; _round <= _count; _round++)); do
    local _order=("${_sides[@]}")
    if ((_round % 2 == 0)); then
      _order=()
      for ((_k = ${#_sides[@]} - 1; _k >= 0; _k--)); do _order+=("${_sides[_k]}"); done
    fi
    for _side in "${_order[@]}"; do
      "$_side" >"$_records/$_side.$_round"
    done
    echo "round $_round of $_count done" >&2
  done
}

# For the benches of the R analyses, whose R side is a plain R script timed as a whole process.
#   whole_process command...  runs the command and adds its wall seconds to the record it prints
#                             as process_seconds, which the summary takes as the side's seconds
#   r_batch_start             R started with nothing to do, as the program starts R
#   r_script_start            Rscript started with nothing to do, as the plain script starts
# The last two time three starts and print the middle one; the summary takes the median over the
# rounds as R's start-up on either side.
whole_process() {
  local started ended
  started=$(date +%s.%N)
  "$@"
  ended=$(date +%s.%N)
  awk -v a="$started" -v b="$ended" 'BEGIN { printf "process_seconds %.6f\n", b - a }'
}
middle_start() {
  local _i
  for _i in 1 2 3; do whole_process "$@"; done | sort -k2 -g | sed -n 2p
}
r_batch_start() {
  : >"$work/empty.R"
  # "command": the bench scripts name their R side R.
  middle_start command R CMD BATCH --no-restore --no-save --no-init-file "$work/empty.R" "$work/empty.R.Rout"
}
r_script_start() { middle_start Rscript -e 'invisible(NULL)'; }

summarize() {
  Rscript "$(dirname "${BASH_SOURCE[0]}")/vs_r.R" summary "$@"
}
