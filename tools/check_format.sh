#!/usr/bin/env bash
# Checks that every C++ file follows the project's .clang-format; prints
# the files that do not. Skipped (exit 77) without clang-format or git.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null && command -v git >/dev/null && git rev-parse --git-dir >/dev/null 2>&1 || {
  echo "clang-format or a git checkout is missing: format check skipped"
  exit 77
}
status=0
while IFS= read -r file; do
  if ! clang-format "$file" | cmp -s "$file" -; then
    echo "not formatted: $file (clang-format -i $file)"
    status=1
  fi
done < <(git ls-files '*.h' '*.cpp')
exit $status
