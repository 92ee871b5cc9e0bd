#!/usr/bin/env bash
# Installs what is missing, builds Telvarno and runs the whole test suite twice:
# in the Release build, and in a Debug build (asserts on) under AddressSanitizer and
# UndefinedBehaviorSanitizer, so that a memory or undefined-behaviour fault stops the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/tools/install-deps.sh"
# A compiler cache, when present, makes the second build and later runs quick; paths
# are taken relative to the checkout so that clones share it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$root"
fi

echo "== Release build and tests"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

echo "== Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, and tests"
cmake -S "$root" -B "$root/build-debug" -DCMAKE_BUILD_TYPE=Debug -DTELVARNO_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build "$root/build-debug" -j"$jobs"
# Leaks are not checked: the toolkit's font and platform caches live until exit by design.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd "$root/build-debug" && ctest --output-on-failure -j"$jobs")
