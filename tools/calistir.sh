#!/usr/bin/env bash
# Builds the Linux program and opens the launcher.
# On a machine without a display it starts a virtual one (Xvfb with openbox), waits until the
# launcher page has painted, saves a screenshot, says where it is, and exits.
set -euo pipefail
KOK=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$KOK"

bash tools/kur.sh
cmake --preset linux
cmake --build build/linux
PROGRAM="$KOK/build/linux/tevako"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$PROGRAM" "$@"
fi

echo "Ekran yok: sanal ekranda (Xvfb + openbox) açılıyor…"
IS=$(mktemp -d /tmp/tk-calistir.XXXXXX)
XV="" OB="" PR=""
temizle() {
    [ -n "$PR" ] && kill "$PR" 2>/dev/null
    [ -n "$OB" ] && kill "$OB" 2>/dev/null
    [ -n "$XV" ] && kill "$XV" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$IS"
}
trap temizle EXIT

# shellcheck source=tools/sanal-ekran.sh
. "$KOK/tools/sanal-ekran.sh"
# Without openbox the launcher still opens, only without a window manager.
sanalEkranAc "$IS" || [ $? -eq 2 ] || exit 1
export NO_AT_BRIDGE=1 GDK_BACKEND=x11

"$PROGRAM" "$@" >"$IS/program.log" 2>&1 &
PR=$!
PENCERE=""
for _ in $(seq 600); do
    PENCERE=$(xdotool search --onlyvisible --pid "$PR" 2>/dev/null | head -1) || true
    [ -n "$PENCERE" ] && break
    kill -0 "$PR" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$PENCERE" ]; then
    echo "Pencere açılmadı. Programın çıktısı:"
    cat "$IS/program.log"
    exit 1
fi

# Painted: the window shows more than its plain dark background.
mkdir -p "$KOK/build/artifacts"
GORUNTU="$KOK/build/artifacts/baslatici-calistir.png"
RENK=0
for _ in $(seq 240); do
    if import -window "$PENCERE" "$GORUNTU" 2>/dev/null; then
        RENK=$(convert "$GORUNTU" -format %k info: 2>/dev/null || echo 0)
        [ "${RENK:-0}" -gt 40 ] && break
    fi
    sleep 0.25
done
# Icons are data addresses that decode after the first paint: wait until two pictures in a row
# are the same (at most 10 s) so the saved one shows the finished page.
if [ "${RENK:-0}" -gt 40 ]; then
    ONCEKI=$(identify -format '%#' "$GORUNTU" 2>/dev/null || true)
    for _ in $(seq 20); do
        sleep 0.5
        import -window "$PENCERE" "$IS/son.png" 2>/dev/null || continue
        SIMDI=$(identify -format '%#' "$IS/son.png" 2>/dev/null || true)
        cp "$IS/son.png" "$GORUNTU"
        [ -n "$SIMDI" ] && [ "$SIMDI" = "$ONCEKI" ] && break
        ONCEKI=$SIMDI
    done
fi
if [ "${RENK:-0}" -gt 40 ]; then
    echo "Başlatıcı açıldı: \"$(xdotool getwindowname "$PENCERE")\""
    echo "Ekran görüntüsü: $GORUNTU"
else
    echo "Sayfa 60 saniyede çizilmedi; son görüntü: $GORUNTU"
    exit 1
fi
