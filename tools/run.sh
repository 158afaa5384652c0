#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Usage: tools/run.sh [document.tlv]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTV_BUILD_TESTS=OFF -DTV_BUILD_BENCH=OFF >/dev/null
cmake --build build --target tallivorne
exec build/app/tallivorne "$@"
