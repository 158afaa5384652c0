#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --test
jobs=$(nproc)
# Shared libraries keep the libraries' code and debug information out of each
# of the many test and benchmark programs: a third of the disk, and less linking.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DTV_SANITIZE=ON -DTV_BUILD_TESTS=ON -DTV_BUILD_BENCH=ON -DBUILD_SHARED_LIBS=ON >/dev/null
cmake --build build-test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$jobs"
