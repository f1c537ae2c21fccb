#!/usr/bin/env bash
# Holds the C++ files changed since the project took up its layout and naming
# rules (.clang-format, .clang-tidy) to them: clang-format must leave them as
# they are, and clang-tidy's naming check must find nothing. Files untouched
# since then keep their layout until they are next changed. Needs a build
# folder with compile_commands.json (scripts/build.sh makes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The commit that added the rules.
base=88ae18e
build="${1:-build}"

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' | grep -v '^tests/fuzz/corpus/' || true)
[ ${#changed[@]} -gt 0 ] || exit 0

echo "== clang-format on ${#changed[@]} changed files"
clang-format --dry-run --Werror "${changed[@]}"

# The server's sources are compiled for Windows-1250 string literals, which
# clang does not know; its checks read them as UTF-8, which names do not mind.
commands="$(mktemp -d)"
trap 'rm -rf "$commands"' EXIT
sed 's/-fexec-charset=CP1250//g' "$build/compile_commands.json" > "$commands/compile_commands.json"

# Every changed source, and the sources beside changed headers, which check
# the headers they include.
sources=()
for file in "${changed[@]}"; do
  case "$file" in
    *.cpp) sources+=("$file") ;;
    *.h) [ -f "${file%.h}.cpp" ] && sources+=("${file%.h}.cpp") ;;
  esac
done
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u | while read -r file; do
  grep -q "\"file\": \"$PWD/$file\"" "$commands/compile_commands.json" && echo "$file"
done)
echo "== clang-tidy naming on ${#sources[@]} sources"
printf '%s\n' "${sources[@]}" | xargs -r -P "$(nproc)" -n 8 clang-tidy -p "$commands" --quiet 2>/dev/null
