#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one for a bounded
# time: ./tools/fuzz.sh [seconds per fuzzer, 60 by default].
# An input that breaks a fuzzer is kept in build-fuzz/findings/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$here/tools/deps.sh"

# clang and its fuzzer runtime, only for this command.
missing=()
for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi

build="$here/build-fuzz"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLARO_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$build" --target fuzzers -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
failed=()
for fuzzer in fuzz_cellvalue fuzz_records fuzz_defaultpupil fuzz_pupilimport; do
    corpus="$build/corpus/$fuzzer"
    findings="$build/findings/$fuzzer"
    mkdir -p "$corpus" "$findings"
    echo "== $fuzzer: $seconds s"
    if ! "$build/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=0 -artifact_prefix="$findings/" \
            "$corpus" "$here/fuzz/seeds/$fuzzer" 2>"$build/$fuzzer.log"; then
        failed+=("$fuzzer")
        tail -n 40 "$build/$fuzzer.log"
    else
        grep -E "^#[0-9]+ +DONE|Done [0-9]+ runs" "$build/$fuzzer.log" | tail -n 1 || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fautes trouvées par : ${failed[*]} (entrées gardées dans $build/findings/)"
    exit 1
fi
echo "Aucune faute trouvée."
