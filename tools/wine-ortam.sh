#!/usr/bin/env bash
# Prepares a quiet, private Wine prefix for the Windows tests (once; later runs reuse it) and
# writes build/wine-ortam with the variables the tests need.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
onek="$kok/build/wine-onek"
cat >"$kok/build/wine-ortam" <<EOT
export WINEPREFIX="$onek"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;rundll32.exe=n"
EOT
# shellcheck source=/dev/null
. "$kok/build/wine-ortam"
if [ ! -f "$onek/system.reg" ]; then
  echo "== Wine öneki hazırlanıyor: $onek"
  # Setting a prefix up runs Wine's own rundll32, which the override above would refuse.
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" xvfb-run -a wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  # Without a window manager Wine would snap maximised windows back.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wineserver -w || true
fi
# The recording doubles of rundll32 and explorer stand where Windows keeps the real ones: the
# programs start them by full path from there (copies next to the test program must never run).
# rundll32 is one of Wine's own programs in the system folder, loaded as Wine's unless told
# otherwise (the override above).
if [ -f "$kok/build/windows/tests/rundll32.exe" ]; then
  cp "$kok/build/windows/tests/rundll32.exe" "$onek/drive_c/windows/system32/rundll32.exe"
  cp "$kok/build/windows/tests/explorer.exe" "$onek/drive_c/windows/explorer.exe"
fi
