#!/usr/bin/env bash
# Prepares the Wine prefix of the Windows unit tests (tools/wine-onek.sh) and writes
# build/wine-ortam with the variables the tests need.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/wine-onek.sh
. "$kok/tools/wine-onek.sh"
wineOnekHazirla "$kok/build/wine-onek" "$kok/build/windows/tests"
cat >"$kok/build/wine-ortam" <<EOT
export WINEPREFIX="$WINEPREFIX"
export WINEARCH=$WINEARCH
export WINEDEBUG=$WINEDEBUG
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES"
EOT
