#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them, each in memory:
#
#   ./tools/fuzz.sh [seconds] [fuzzer...]      each fuzzer for that long (60 s)
#   ./tools/fuzz.sh --runs N [fuzzer...]       each fuzzer for N executions
#   ./tools/fuzz.sh --check                    build them all and run each on
#                                              its seeds only (the test suite)
#
# An input that breaks a fuzzer is kept in build-fuzz/findings/<fuzzer>/ and
# the command fails. The inputs each fuzzer found worth keeping stay in
# build-fuzz/corpus/<fuzzer>/ for the next run. QUILLARO_FUZZ_BUILD_DIR
# chooses another build folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUILLARO_FUZZ_BUILD_DIR:-$here/build-fuzz}"

mode=time
amount=60
case "${1:-}" in
    --check) mode=check; shift ;;
    --runs) mode=runs; amount="$2"; shift 2 ;;
    [0-9]*) amount="$1"; shift ;;
esac

compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [ "$mode" = check ]; then
    # The test suite: deps.sh has installed clang. Without it (a developer's
    # machine), say so and let the test be skipped (CTest's SKIP_RETURN_CODE).
    probe='extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }'
    if [ -z "$compiler" ] || ! echo "$probe" | "$compiler" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
        echo "clang et son runtime libFuzzer manquent (clang-14, libclang-rt-14-dev) : fuzzers non compilés"
        exit 77
    fi
else
    "$here/tools/deps.sh"
    compiler="$(command -v clang++-14 || command -v clang++)"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILLARO_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target fuzzers -j"$(nproc)"

if [ $# -gt 0 ]; then
    fuzzers=("$@")
else
    mapfile -t fuzzers <"$build/fuzz/fuzzers.txt"
fi

export QT_QPA_PLATFORM=offscreen
# A smaller quarantine than AddressSanitizer's 256 MB: each input frees far
# less, and the memory a run touches stays small (about twice as many runs
# a second here); a use after free within a run is still caught. No stack
# is kept for each allocation (a third more runs a second): a finding is
# replayed with ASAN_OPTIONS= to see where its memory came from.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=0}"
failed=()
for fuzzer in "${fuzzers[@]}"; do
    seeds="$here/fuzz/seeds/$fuzzer"
    findings="$build/findings/$fuzzer"
    mkdir -p "$findings"
    log="$build/$fuzzer.log"
    if [ "$mode" = check ]; then
        inputs=("$seeds")
    else
        corpus="$build/corpus/$fuzzer"
        mkdir -p "$corpus"
        inputs=("$corpus" "$seeds")
        echo "== $fuzzer: $amount $([ "$mode" = runs ] && echo exécutions || echo s)"
    fi
    # A list of names or DEFAUT.txt shows every case (characters, line ends,
    # order, duplicates) in a few hundred bytes; a pupil list to import
    # (separators, quotes, a heading among the first lines), a class work
    # file (lines of about a hundred bytes) or a results file (records under
    # seventy bytes, a damaged line cut to its last 160, more than the six
    # latest records the end reader looks for) in a kilobyte: longer inputs
    # only cost time.
    # The others take up to their longest seed (the mistakes record has one
    # with a line too long to be read), 4 KiB at least.
    length=()
    case "$fuzzer" in
        fuzz_lists | fuzz_listmerge | fuzz_defaultpupil) length=(-max_len=512) ;;
        fuzz_pupilimport | fuzz_classwork | fuzz_results) length=(-max_len=1024) ;;
    esac
    # A long run is made of shorter ones (a million executions or five
    # minutes each), every one starting again from the corpus kept so far:
    # AddressSanitizer's allocator ages within a process (its free chunks
    # scatter, and each allocation then waits on memory), so that a process
    # forty minutes old runs at 40 % of the speed of its first minutes.
    started=$SECONDS
    runs=0
    broken=false
    while :; do
        case "$mode" in
            check) limit=(-runs=0) ;;
            runs) limit=(-runs=$((amount - runs < 1000000 ? amount - runs : 1000000))) ;;
            time)
                left=$((amount - (SECONDS - started)))
                [ "$left" -gt 0 ] || break
                limit=(-max_total_time=$((left < 300 ? left : 300)))
                ;;
        esac
        if ! "$build/fuzz/$fuzzer" "${limit[@]}" "${length[@]}" -timeout=10 -rss_limit_mb=2048 \
                -print_final_stats=1 -artifact_prefix="$findings/" "${inputs[@]}" >"$log" 2>&1; then
            failed+=("$fuzzer")
            broken=true
            tail -n 40 "$log"
            break
        fi
        [ "$mode" != check ] || break
        runs=$((runs + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log")))
        [ "$mode" != runs ] || [ "$runs" -lt "$amount" ] || break
    done
    if [ "$mode" != check ] && ! $broken; then
        took=$((SECONDS - started))
        echo "   $runs exécutions en $took s, $((runs / (took > 0 ? took : 1))) par seconde, aucune faute"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fautes trouvées par : ${failed[*]} (entrées gardées dans $build/findings/)"
    exit 1
fi
echo "Aucune faute trouvée (${#fuzzers[@]} fuzzers)."
