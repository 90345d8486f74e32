#!/usr/bin/env bash
# Linux e2e tier: the real executables and the GTK host under a virtual display with openbox.
# Starts its own Xvfb and openbox and ends them (and every program it started) by process id.
# Needs the Linux build (cmake --preset linux && cmake --build build/linux).
# Prints "N passed, N failed" last and exits non-zero when anything failed.
set -u
KOK=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
YAPI=${TK_YAPI:-$KOK/build/linux}
ART=$KOK/build/artifacts/linux
mkdir -p "$ART"
IS=$(mktemp -d /tmp/tk-e2e.XXXXXX)
GECEN=0
KALAN=0
PIDLER=()
XV=""
OB=""

gecti() { echo "  ok      $*"; GECEN=$((GECEN + 1)); }
kaldi() { echo "  HATA    $*"; KALAN=$((KALAN + 1)); }
kontrol() {
    local ad=$1
    shift
    if "$@"; then gecti "$ad"; else kaldi "$ad"; fi
}

temizle() {
    local p
    for p in "${PIDLER[@]}"; do kill "$p" 2>/dev/null; done
    [ -n "$OB" ] && kill "$OB" 2>/dev/null
    [ -n "$XV" ] && kill "$XV" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$IS"
}
trap temizle EXIT

for p in Xvfb openbox xdotool xprop node convert import; do
    command -v "$p" >/dev/null || { echo "eksik program: $p (tools/kur.sh kurar)"; echo "0 passed, 1 failed"; exit 1; }
done
for p in tevako tevako-lumbra tevako-koravi tests/gtk-deneme; do
    [ -x "$YAPI/$p" ] || { echo "eksik: $YAPI/$p (önce derleyin)"; echo "0 passed, 1 failed"; exit 1; }
done

# ---- Display, window manager, a private home ---------------------------------------------------
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$IS/ekran" 2>"$IS/xvfb.log" &
XV=$!
for _ in $(seq 100); do [ -s "$IS/ekran" ] && break; sleep 0.1; done
[ -s "$IS/ekran" ] || { echo "Xvfb başlamadı"; cat "$IS/xvfb.log"; echo "0 passed, 1 failed"; exit 1; }
export DISPLAY=":$(cat "$IS/ekran")"
openbox --sm-disable >"$IS/openbox.log" 2>&1 &
OB=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

export HOME="$IS/ev"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$IS/run" NO_AT_BRIDGE=1 GDK_BACKEND=x11 LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY https_proxy http_proxy HTTPS_PROXY HTTP_PROXY no_proxy NO_PROXY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
VERI="$XDG_DATA_HOME/TEVAKO/Veri"

# ---- Helpers -----------------------------------------------------------------------------------
# baslat KAYIT PROGRAM ARG…: starts a program in the background, its output in $IS/KAYIT.
baslat() {
    local kayit=$1
    shift
    "$@" >"$IS/$kayit.out" 2>"$IS/$kayit.err" &
    SON=$!
    PIDLER+=("$SON")
}
# The visible window of a process (waits up to 60 s).
pencereBul() {
    local pid=$1 w
    for _ in $(seq 600); do
        w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
baslikBekle() {
    local w=$1 beklenen=$2
    for _ in $(seq 200); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$beklenen" ] && return 0
        sleep 0.1
    done
    echo "    başlık: '$(xdotool getwindowname "$w" 2>/dev/null)', beklenen: '$beklenen'"
    return 1
}
# A line in a program's output (waits up to 30 s).
satirBekle() {
    local dosya=$1 satir=$2
    for _ in $(seq 300); do
        grep -qxF -- "$satir" "$dosya" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "    beklenen satır yok: $satir"
    sed 's/^/    | /' "$dosya" | tail -8
    return 1
}
bitisBekle() {
    local pid=$1
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
        sleep 0.1
    done
    return 1
}
# The window's state atoms and geometry.
durum() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
tamEkranda() { durum "$1" | grep -q _NET_WM_STATE_FULLSCREEN; }
tamEkranBekle() {
    local w=$1 ister=$2
    for _ in $(seq 100); do
        if tamEkranda "$w"; then [ "$ister" = evet ] && return 0; else [ "$ister" = hayir ] && return 0; fi
        sleep 0.1
    done
    return 1
}
geometri() { xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
sinif() { xprop -id "$1" WM_CLASS 2>/dev/null; }
# Waits until the window shows more than a plain background (the page has painted), then saves it.
ekranGoruntusu() {
    local w=$1 ad=$2 renk=0
    for _ in $(seq 120); do
        import -window "$w" "$ART/$ad.png" 2>/dev/null &&
            renk=$(convert "$ART/$ad.png" -format %k info: 2>/dev/null || echo 0)
        [ "${renk:-0}" -gt 40 ] && return 0
        sleep 0.25
    done
    return 1
}
kapat() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
}

echo "Linux e2e ($DISPLAY)"

# ---- 1. Dispatch order and Terminate -----------------------------------------------------------
baslat sira "$YAPI/tests/gtk-deneme" sira
P=$SON
if bitisBekle "$P"; then
    kontrol "Dispatch: sırayla, iç içe kuyruk sonraki turda, Terminate döngüyü bitirir" grep -qx 'SIRA TAMAM' "$IS/sira.out"
else
    kaldi "Dispatch: program bitmedi"
fi
sed 's/^/    | /' "$IS/sira.out"

# ---- 2. Bridge, bindings, own-document rule, typed keys ----------------------------------------
baslat sayfa "$YAPI/tests/gtk-deneme" sayfa
P=$SON
W=$(pencereBul "$P") || W=""
kontrol "köprü: kendi belgesi bağlamayı kullanır" satirBekle "$IS/sayfa.out" 'RAPOR gizli-kendi:tamam'
kontrol "köprü: sonuç JSON olarak döner" satirBekle "$IS/sayfa.out" 'RAPOR topla:5'
kontrol "köprü: eksik argüman reddedilir" satirBekle "$IS/sayfa.out" 'RAPOR eksik:red:function arguments mismatch'
kontrol "köprü: mesajlar dinleyicilere geri gelir (metin olmayan boş metin olarak)" satirBekle "$IS/sayfa.out" 'RAPOR yanki:["","elle"]'
if [ -n "$W" ]; then
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 60 'abc'
    kontrol "klavye: xdotool ile yazılan tuşlar sayfaya ulaşır" satirBekle "$IS/sayfa.out" 'RAPOR yazi:abc'
    xdotool key Return
else
    kaldi "klavye: pencere bulunamadı"
fi
kontrol "köprü: gezinilen yabancı sayfa kendi-belge bağlamasını kullanamaz" satirBekle "$IS/sayfa.out" \
    'RAPOR gizli-yabanci:red:bu işlev yalnızca pencerenin kendi sayfasından çağrılabilir'
kontrol "köprü: Terminate sonrası program biter" bitisBekle "$P"

# ---- 3. Window title follows the page title (shell page script + tkBaslik) ------------------
baslat baslik "$YAPI/tests/gtk-deneme" pencere
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "başlık: sayfa başlığı + ' — ' + uygulama adı" baslikBekle "$W" 'İlk Sayfa — Deneme Penceresi'
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 40 'Fatura'
    kontrol "başlık: sayfa başlığını izler" baslikBekle "$W" 'Fatura — Deneme Penceresi'
    xdotool key ctrl+a
    xdotool type --delay 40 'Liste Deneme Penceresi'
    kontrol "başlık: uygulama adını içeren başlık olduğu gibi kalır" baslikBekle "$W" 'Liste Deneme Penceresi'
    xdotool key ctrl+a BackSpace
    kontrol "başlık: boş sayfa başlığında uygulama adı" baslikBekle "$W" 'Deneme Penceresi'
    kapat "$W"
    kontrol "başlık: pencere kapanınca program biter" bitisBekle "$P"
else
    kaldi "başlık: pencere açılmadı"
fi

# ---- 4. Launcher: window, class, page, full screen, layout memory ------------------------------
baslat baslatici "$YAPI/tevako"
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "başlatıcı: pencere başlığı 'TEVAKO Masaüstü'" baslikBekle "$W" 'TEVAKO Masaüstü'
    kontrol "başlatıcı: pencere sınıfı TEVAKO.Masaustu" eval "sinif $W | grep -q '\"TEVAKO.Masaustu\"'"
    kontrol "başlatıcı: sayfa çizildi (ekran görüntüsü $ART/baslatici.png)" ekranGoruntusu "$W" baslatici
    xdotool windowsize "$W" 1000 700
    xdotool windowmove "$W" 120 90
    sleep 1
    ONCE=$(geometri "$W")
    # The watcher writes within 3 s of a change; wait (up to 20 s on a loaded machine) for the
    # file to show the new size, then one more tick so nothing is still pending.
    for _ in $(seq 200); do
        node -e 'const a=JSON.parse(require("fs").readFileSync(process.argv[1],"utf8"));process.exit(a[3]-a[1]===1000&&a[4]-a[2]===700?0:1)' \
            "$VERI/pencere-baslatici.json" 2>/dev/null && break
        sleep 0.1
    done
    sleep 3.5
    YERLESIM=$(cat "$VERI/pencere-baslatici.json" 2>/dev/null)
    echo "    yerleşim dosyası: $YERLESIM  pencere: $ONCE"
    kontrol "yerleşim: dosya yazıldı, normal pencere, 1000 × 700" \
        eval "echo '$YERLESIM' | node -e 'const a=JSON.parse(require(\"fs\").readFileSync(0,\"utf8\"));process.exit(a.length===5&&a[0]===1&&a[3]-a[1]===1000&&a[4]-a[2]===700?0:1)'"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key F11
    kontrol "tam ekran: F11 pencereyi tam ekrana alır" tamEkranBekle "$W" evet
    sleep 0.5
    TAM=$(geometri "$W")
    kontrol "tam ekran: ekranı kaplar ($TAM)" eval "echo '$TAM' | grep -q 'WIDTH=1920 HEIGHT=1080'"
    sleep 3.5
    kontrol "tam ekran: yerleşim dosyası değişmez" eval "[ \"\$(cat '$VERI/pencere-baslatici.json')\" = '$YERLESIM' ]"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key F11
    kontrol "tam ekran: ikinci F11 geri alır" tamEkranBekle "$W" hayir
    sleep 0.7
    SONRA=$(geometri "$W")
    kontrol "tam ekran: pencere eski yerine ve boyutuna döner ($SONRA)" eval "[ '$ONCE' = '$SONRA' ]"
    kapat "$W"
    kontrol "başlatıcı: kapatınca program biter" bitisBekle "$P"

    baslat baslatici2 "$YAPI/tevako"
    P=$SON
    if W=$(pencereBul "$P"); then
        sleep 1
        YENI=$(geometri "$W")
        kontrol "yerleşim: sonraki açılışta aynı yer ve boyut ($YENI)" eval "[ '$ONCE' = '$YENI' ]"
        kapat "$W"
        bitisBekle "$P" || kill "$P" 2>/dev/null
    else
        kaldi "yerleşim: ikinci açılışta pencere yok"
    fi
else
    kaldi "başlatıcı: pencere açılmadı"
    sed 's/^/    | /' "$IS/baslatici.err" | tail -5
fi

# ---- 5. --uygulama kuvra asks for KUVRA's address (seen by a loopback proxy) -------------------
node -e '
const net = require("net"), fs = require("fs");
const s = net.createServer(c => c.once("data", d => {
  fs.appendFileSync(process.argv[1], d.toString("latin1").split("\r\n")[0] + "\n");
  c.end("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
}));
s.listen(0, "127.0.0.1", () => fs.writeFileSync(process.argv[2], String(s.address().port)));
' "$IS/vekil.log" "$IS/vekil.port" &
PIDLER+=("$!")
for _ in $(seq 100); do [ -s "$IS/vekil.port" ] && break; sleep 0.1; done
VEKIL="http://127.0.0.1:$(cat "$IS/vekil.port" 2>/dev/null)"
https_proxy=$VEKIL http_proxy=$VEKIL HTTPS_PROXY=$VEKIL HTTP_PROXY=$VEKIL baslat kuvra "$YAPI/tevako" --uygulama KUVRA
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "kuvra: pencere sınıfı TEVAKO.Masaustu.kuvra" eval "sinif $W | grep -q '\"TEVAKO.Masaustu.kuvra\"'"
    kontrol "kuvra: büyütülmüş açılır" eval "durum $W | grep -q _NET_WM_STATE_MAXIMIZED_HORZ"
else
    kaldi "kuvra: pencere açılmadı"
fi
kontrol "kuvra: KUVRA'nın adresi istenir (vekil CONNECT kuvra.tevako.com.tr:443 gördü)" \
    satirBekle "$IS/vekil.log" 'CONNECT kuvra.tevako.com.tr:443 HTTP/1.1'
kill "$P" 2>/dev/null

# ---- 6. Offline program: the real bindings write into the data and export folders ------------
baslat yerel "$YAPI/tests/gtk-deneme" yerel lumbra
P=$SON
kontrol "yerel: sayfa kapanınca (tkKapat) pencere kapanır" satirBekle "$IS/yerel.out" 'KAPANDI'
RAPOR=$(grep '^RAPOR ' "$IS/yerel.out" | head -1 | cut -c7-)
echo "    $RAPOR"
jsonAlan() { echo "$RAPOR" | node -e 'const j=JSON.parse(require("fs").readFileSync(0,"utf8"));console.log(JSON.stringify(j[process.argv[1]]))' "$1" 2>/dev/null; }
kontrol "yerel: tkVeriYaz true" eval "[ '$(jsonAlan yazildi)' = 'true' ]"
kontrol "yerel: belge veri klasöründe" eval "grep -q 'Çay 500 g' '$VERI/e2e-deneme.json'"
raporDogru() { echo "$RAPOR" | node -e 'const j=JSON.parse(require("fs").readFileSync(0,"utf8"));process.exit(eval(process.argv[1])?0:1)' "$1" 2>/dev/null; }
kontrol "yerel: tkVeri yazılanı okur" raporDogru 'j.okunan === JSON.stringify({urun: "Çay 500 g", fiyat: "42,50"})'
kontrol "yerel: geçersiz belge adı boş metin" eval "[ '$(jsonAlan gecersiz)' = '\"\"' ]"
kontrol "yerel: tkDisaKaydet dışa aktarım klasörüne yazar" eval "[ '$(jsonAlan yol)' = '\"$HOME/Documents/TEVAKO/e2e rapor.csv\"' ] && grep -q 'Çay;42,50' '$HOME/Documents/TEVAKO/e2e rapor.csv'"
kontrol "yerel: tkSurum 1.1.0" eval "[ '$(jsonAlan surum)' = '\"1.1.0\"' ]"
kontrol "yerel: ortak modül ve kabuk betiği sayfada" eval "[ '$(jsonAlan modul)' = '\"object\"' ] && [ '$(jsonAlan kabuk)' = 'true' ]"
bitisBekle "$P" || kill "$P" 2>/dev/null

# ---- 7. The offline programs' own executables ---------------------------------------------------
baslat lumbra "$YAPI/tevako-lumbra"
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "LUMBRA: başlık" baslikBekle "$W" 'LUMBRA'
    kontrol "LUMBRA: pencere sınıfı TEVAKO.lumbra" eval "sinif $W | grep -q '\"TEVAKO.lumbra\"'"
    kontrol "LUMBRA: sayfa çizildi ($ART/lumbra.png)" ekranGoruntusu "$W" lumbra
    kapat "$W"
    kontrol "LUMBRA: kapanır" bitisBekle "$P"
else
    kaldi "LUMBRA: pencere açılmadı"
fi
baslat koravi "$YAPI/tevako-koravi"
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "KORAVI: kiosk kısa süre sonra tam ekrana geçer" tamEkranBekle "$W" evet
    kontrol "KORAVI: sayfa çizildi ($ART/koravi.png)" ekranGoruntusu "$W" koravi
    kapat "$W"
    bitisBekle "$P" || kill "$P" 2>/dev/null
else
    kaldi "KORAVI: pencere açılmadı"
fi

# ---- 8. --kaldir says plainly that it is not available yet ------------------------------------
baslat kaldir "$YAPI/tevako" --kaldir
P=$SON
if W=$(pencereBul "$P"); then
    kontrol "kaldır: Türkçe bilgi kutusu açılır" baslikBekle "$W" 'TEVAKO Masaüstü'
    import -window "$W" "$ART/kaldir.png" 2>/dev/null
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key Return
    kontrol "kaldır: kutu kapanınca program biter" bitisBekle "$P"
else
    kaldi "kaldır: kutu açılmadı"
fi

echo "$GECEN passed, $KALAN failed"
[ "$KALAN" -eq 0 ]
