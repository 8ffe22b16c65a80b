#!/usr/bin/env bash
# Installs what is missing, builds Talvenor and starts it from this folder (where
# its "audio" folder lies and its settings file "Talvenor.ini" is kept).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVENOR_TESTS=OFF \
      -DTALVENOR_BENCH=OFF -DTALVENOR_TOOLS=OFF >/dev/null
cmake --build build/release --target talvenor
exec build/release/talvenor
