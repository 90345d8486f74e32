# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine: a quiet, private Wine prefix.
#
#   wineOnekHazirla ONEK [SAHTELER]
#
# Exports WINEPREFIX=ONEK, WINEARCH, WINEDEBUG and WINEDLLOVERRIDES, and sets the prefix up once
# (later runs reuse it). SAHTELER, a build's tests folder holding the recording doubles
# rundll32.exe and explorer.exe, puts them where Windows keeps the real programs: the programs
# start them by full path from there (copies next to a test program must never run). rundll32 is
# one of Wine's own programs in the system folder, loaded as Wine's unless told otherwise, so Wine
# is then told to load the file found there.
wineOnekHazirla() {
    local onek=$1 sahteler=${2:-}
    export WINEPREFIX="$onek" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ ! -f "$onek/system.reg" ]; then
        echo "== Wine öneki hazırlanıyor: $onek"
        # Setting a prefix up runs Wine's own rundll32 (so before the override below).
        if [ -n "${DISPLAY:-}" ]; then
            wineboot -i >/dev/null 2>&1 || true
        else
            xvfb-run -a wineboot -i >/dev/null 2>&1 || true
        fi
        wineserver -w || true
        # Without a window manager Wine would snap maximised windows back.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    if [ -n "$sahteler" ] && [ -f "$sahteler/rundll32.exe" ] && [ -f "$sahteler/explorer.exe" ]; then
        cp "$sahteler/rundll32.exe" "$onek/drive_c/windows/system32/rundll32.exe"
        cp "$sahteler/explorer.exe" "$onek/drive_c/windows/explorer.exe"
        export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;rundll32.exe=n"
    fi
}
