#!/usr/bin/env bash
# Builds the program (Release) and starts it with the bundled example structure.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZEZEZUZ_TESTS=OFF
cmake --build build -j"$(nproc)"
example=$(ls examples/*.dvk 2>/dev/null | head -n 1 || true)
exec ./build/zezezuz ${example:+"$example"} "$@"
