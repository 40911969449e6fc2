#!/usr/bin/env bash
# Builds Quillomber with AddressSanitizer and UBSan and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLOMBER_SANITIZE=ON -DQUILLOMBER_TESTS=ON -DQUILLOMBER_WERROR=ON
cmake --build build-test

# The tests' temporary files go where TMPDIR says, else into a folder of the build's own:
# a /tmp mounted as a tmpfs or without the right to run programs is never met.
export TMPDIR="${TMPDIR:-$PWD/build-test/tmp}"
mkdir -p "$TMPDIR"

# No test may touch the real settings, trash or autostart folders.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,cache,runtime}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
# The media framework lists its plug-ins once for the whole run, not once a test.
export GST_REGISTRY="$scratch/gstreamer-registry.bin"
# The leak check's tracer can crash on the dynamic TLS of loaded plug-ins (seen with Qt's
# image plug-ins); leaks are still found without following it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

ctest --test-dir build-test --output-on-failure -j "$(nproc)"

# Each test program also passes whole, in one process: no test may rely on a fresh process.
for program in build-test/tests/*_tests; do
    echo "Running $(basename "$program") whole"
    "$program" --gtest_brief=1
done
