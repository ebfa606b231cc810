# SPDX-License-Identifier: MIT
# Programs built on an installed package, as their authors would build them: sourced by
# scripts/check-install and scripts/check-package.

# The global names of a program's own that the libraries have too, put before every source of a
# build (-include) that has none of its own.
own_names() {
  printf '%s\n' '#pragma once' 'struct TView {};' 'struct TCollection {};' 'struct Message {};' \
    'int HexText(int);' >"$1"
}

# Builds the CMake project in SOURCE into FOLDER as BUILD_TYPE against the package installed in
# PREFIX, with warnings as errors, a feature macro of its own that curses' would clash with and
# the compiler options FLAGS: consumer_builds PREFIX SOURCE FOLDER TYPE [FLAGS]. Its include path
# holds the install tree's include/ and its own folders alone, it links the installed libraries
# and compiles its help, if it has any, with the installed help compiler.
consumer_builds() {
  local prefix="$1" source="$2" folder="$3" type="$4" flags="${5:-}" path commands
  cmake -S "$source" -B "$folder" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror -D_XOPEN_SOURCE=700 $flags" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$folder.log" 2>&1 &&
    cmake --build "$folder" >>"$folder.log" 2>&1 || { cat "$folder.log" >&2; return 1; }
  while IFS= read -r path; do
    [ "$path" = "$prefix/include" ] || [[ "$path" == "$source"* || "$path" == "$folder"* ]] ||
      { echo "$source on the include path: $path" >&2; return 1; }
  # Options only, after a blank or a quote: a temporary folder's name may hold "-I" too.
  done < <(grep -oE '[ "](-I|-isystem )[^ "]+' "$folder/compile_commands.json" |
    sed -E 's/^[ "](-I|-isystem )//' | sort -u)
  commands="$(ninja -C "$folder" -t commands)"
  local used=("$prefix/lib/libkalviron-framework.")
  grep -q kalviron_add_help_file "$source/CMakeLists.txt" && used+=("$prefix/bin/kalviron-helpc")
  for path in "${used[@]}"; do
    grep -qF "$path" <<<"$commands" || { echo "$folder does not use $path" >&2; return 1; }
  done
}

# The consumer's output as run from FOLDER: the screen read back as UTF-8 (what code page 437
# has shown as itself, the dash as '?'), its help topic on F1, the values it gave back.
consumer_runs() {
  local program="$1" folder="$2" out
  out="$(cd "$folder" && "$program" 2>&1)" || { echo "$out" >&2; return 1; }
  for line in "Name: CACHE" "Port: 8080" "Options: 1"; do
    grep -qxF "$line" <<<"$out" || { echo "$out" >&2; echo "no line '$line'" >&2; return 1; }
  done
  for text in "═ UserTV in another program – Größe ═" "Schließen" "The options" \
              "whatever its Größe;"; do
    grep -qF "$text" <<<"$out" || { echo "$out" >&2; echo "no '$text'" >&2; return 1; }
  done
}
