#!/usr/bin/env bash
# Holds every C++ file of the project to its layout and naming rules
# (.clang-format, .clang-tidy): clang-format must leave each file as it is,
# and clang-tidy's naming check must find nothing. Installs nothing: the
# tools come with scripts/install-deps.sh. Needs a build folder with
# compile_commands.json (scripts/build.sh makes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

for tool in clang-format clang-tidy; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 2; }
done

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -v '^tests/fuzz/corpus/')
echo "== clang-format on ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"

# The server's sources are compiled for Windows-1250 string literals, which
# clang does not know; its checks read them as UTF-8, which names do not mind.
commands="$(mktemp -d)"
trap 'rm -rf "$commands"' EXIT
sed 's/-fexec-charset=CP1250//g' "$build/compile_commands.json" > "$commands/compile_commands.json"

# Every source the build compiles; each checks the project's headers it includes.
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$' | while read -r file; do
  grep -q "\"file\": \"$PWD/$file\"" "$commands/compile_commands.json" && echo "$file"
done)
echo "== clang-tidy naming on ${#sources[@]} sources"
printf '%s\n' "${sources[@]}" | xargs -r -P "$(nproc)" -n 8 clang-tidy -p "$commands" --quiet 2>/dev/null
