#!/usr/bin/env bash
# Checks that every C++ file follows the project's .clang-format; prints
# the files that do not. Skipped (exit 77) without clang-format or git.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null && command -v git >/dev/null && git rev-parse --git-dir >/dev/null 2>&1 || {
  echo "clang-format or a git checkout is missing: format check skipped"
  exit 77
}
# --dry-run -Werror names each file and line that differs.
git ls-files -z '*.h' '*.cpp' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run -Werror
