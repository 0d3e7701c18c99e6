#!/usr/bin/env bash
# Builds the pictures tool and walks the road of one calculation with the
# real programs under a virtual display, saving a PNG of every window.
# Usage: tools/screenshots.sh <folder>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <folder for the pictures>" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
bash tools/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target screenshots
xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/screenshots "$out"
ls "$out"/*.png
