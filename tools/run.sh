#!/usr/bin/env bash
# Installs what is needed, builds, prepares a working folder with the data
# tables and starts the windowed program there.
# Usage: tools/run.sh [working-folder]   (default: ./work)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
workdir=${1:-"$root/work"}
bash tools/packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target Trevana-Pev-3 photrak alucalc gridfine
mkdir -p "$workdir"
# The tables the programs read, by the names their readers use.
tables=$(sed -n 's/^inline constexpr const char\* k[A-Za-z]*TableName = "\(.*\)";.*/\1/p' \
  formats/include/formats/data_tables.h)
for table in $tables; do
  cp "data/$table" "$workdir"/ 2>/dev/null || echo "warning: data/$table is missing" >&2
done
cd "$workdir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): the windowed program needs one." >&2
  echo "Starting it under a virtual display (xvfb-run), where it runs but cannot be seen;" >&2
  echo "run this command from a desktop session to work with it." >&2
  exec xvfb-run -a "$root/build/bin/Trevana-Pev-3"
fi
exec "$root/build/bin/Trevana-Pev-3"
