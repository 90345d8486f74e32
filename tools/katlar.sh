#!/usr/bin/env bash
# Refuses an include that runs up a floor. The product's folders stand on each other in one order
# (see ARCHITECTURE.md): a folder may include itself and the folders it stands on, nothing else.
# Reads every `#include "folder/..."` line of the product's sources; tests, benchmarks, fuzz
# targets and build tools may reach every floor and are not read.
#   bash tools/katlar.sh [root]     exit 0 when every include runs down or sideways within a folder
set -euo pipefail
kok=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# folder: the folders it may include (itself first).
declare -A izin=(
  [core]="core"
  [webview]="webview core"
  [install]="install core"
  [window]="window webview install core"
  [launcher]="launcher window webview install core"
  [local]="local window webview install core"
  [app]="app launcher local window webview install core"
)
bilinen=" ${!izin[*]} "

ihlal=0
for kat in "${!izin[@]}"; do
  [ -d "$kok/$kat" ] || continue
  while IFS= read -r -d '' dosya; do
    n=0
    while IFS= read -r satir; do
      n=$((n + 1))
      [[ $satir =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]] || continue
      hedef=${BASH_REMATCH[1]}
      # A quoted include of something that is not one of our folders (a generated header) is free.
      [[ $bilinen == *" $hedef "* ]] || continue
      if [[ " ${izin[$kat]} " != *" $hedef "* ]]; then
        echo "${dosya#"$kok"/}:$n: $kat/ includes $hedef/ (allowed: ${izin[$kat]})"
        ihlal=$((ihlal + 1))
      fi
    done <"$dosya"
  done < <(find "$kok/$kat" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' -o -name '*.rc' \) -print0)
done

if [ "$ihlal" != 0 ]; then
  echo "katlar: $ihlal include(s) run up a floor"
  exit 1
fi
echo "katlar: every include runs down"
