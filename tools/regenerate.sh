#!/usr/bin/env bash
# Regenerates every asset from its generator: the pictures, the terrain and level
# data, the ten sounds and the two music pieces. Deterministic: the same sources give
# the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh regenerate
cmake -S . -B build/tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVENOR_TESTS=OFF \
      -DTALVENOR_BENCH=OFF >/dev/null
cmake --build build/tools --target gen_pictures gen_level gen_sounds gen_music
build/tools/gen_pictures
build/tools/gen_level
build/tools/gen_sounds
build/tools/gen_music
build/tools/gen_pictures --contact-sheet docs/contact_sheet.png
build/tools/gen_pictures --mock-frame docs/mock_frame.png
build/tools/gen_level --render docs/level.png
echo "Assets regenerated; rebuild to embed them."
