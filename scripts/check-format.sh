#!/usr/bin/env bash
# Checks that the project's own C++ files are laid out as .clang-format says, and names
# those that are not. `clang-format -i FILE` lays one out. Exits 77 (a skip for ctest)
# when clang-format is missing; scripts/install-deps.sh installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "clang-format not found"
  exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    -type f -print0)
fi

unformatted=$("$format" --dry-run -Werror "${files[@]}" 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u) || true
if [ -n "$unformatted" ]; then
  echo "Not laid out as .clang-format says ($(wc -l <<<"$unformatted") files):"
  echo "$unformatted"
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
