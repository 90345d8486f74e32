#!/usr/bin/env bash
# Linux e2e tier: the real executables and the GTK host under a virtual display with openbox.
# Starts its own Xvfb and openbox and ends them (and every program it started) by process id.
#
#   tests/linux/calistir.sh [BUILD]
#
# BUILD is the Linux build folder to try: the argument, else $TK_YAPI, else build/linux
# (cmake --preset linux && cmake --build build/linux). Screenshots go to $TK_ARTIFAKT, else
# build/artifacts/linux. Prints "N passed, N failed" last and exits non-zero when anything failed.
# TK_E2E_BOLUM=bulut runs only the stand-in cloud app's section (tests/linux/bulut-uygulama.sh).
#
# Every wait is for a condition, with room for a loaded two-core machine; the only fixed pauses
# are where the test must show that something does NOT happen within a watcher period.
set -u
KOK=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
YAPI=${1:-${TK_YAPI:-$KOK/build/linux}}
ART=${TK_ARTIFAKT:-$KOK/build/artifacts/linux}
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

# bekleKosul SANIYE KOMUT…: runs the command every 0.1 s until it succeeds; false after SANIYE.
bekleKosul() {
    local sure=$1
    shift
    local son=$((SECONDS + sure))
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$son" ] && return 1
        sleep 0.1
    done
}
calisiyor() { kill -0 "$1" 2>/dev/null; }
bitti() { ! calisiyor "$1"; }
# Ends one started process by its id: TERM, then KILL when it has not gone within 10 s.
bitir() {
    local pid=$1
    calisiyor "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    kill "$pid" 2>/dev/null
    bekleKosul 10 bitti "$pid" || kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

temizle() {
    local p
    for p in "${PIDLER[@]}"; do bitir "$p"; done
    [ -n "$OB" ] && bitir "$OB"
    [ -n "$XV" ] && bitir "$XV"
    rm -rf "$IS"
    if [ -n "${RO:-}" ]; then
        chmod -R u+w "$RO" 2>/dev/null
        rm -rf "$RO"
    fi
}
trap temizle EXIT

for p in Xvfb openbox xdotool xprop node convert import compare; do
    command -v "$p" >/dev/null || { echo "eksik program: $p (tools/kur.sh kurar)"; echo "0 passed, 1 failed"; exit 1; }
done
for p in tevako tevako-lumbra tevako-koravi tests/gtk-deneme; do
    [ -x "$YAPI/$p" ] || { echo "eksik: $YAPI/$p (önce derleyin)"; echo "0 passed, 1 failed"; exit 1; }
done

# ---- Display, window manager, a private home ---------------------------------------------------
# No key repeat (-r): on a busy machine a typed key can stay down longer than the repeat delay,
# and a page would then read "99999…" where a scanner sent one 9.
# shellcheck source=tools/sanal-ekran.sh
. "$KOK/tools/sanal-ekran.sh"
sanalEkranAc "$IS" -r || { echo "0 passed, 1 failed"; exit 1; }

export HOME="$IS/ev"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$IS/run" TMPDIR="$IS/tmp" NO_AT_BRIDGE=1 GDK_BACKEND=x11 LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY https_proxy http_proxy HTTPS_PROXY HTTP_PROXY no_proxy NO_PROXY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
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
# The visible window of a process (waits up to 90 s: WebKit's first start is slow on two cores).
pencereBul() {
    local pid=$1 w son=$((SECONDS + 90))
    while [ "$SECONDS" -lt "$son" ]; do
        w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        calisiyor "$pid" || return 1
        sleep 0.1
    done
    return 1
}
# ac KAYIT ETIKET PROGRAM ARG…: starts the program and finds its window: P is the process, W the
# window. When no window shows, that is a failed check (with the end of the program's errors).
ac() {
    local kayit=$1 etiket=$2
    shift 2
    baslat "$kayit" "$@"
    P=$SON
    if W=$(pencereBul "$P"); then return 0; fi
    W=""
    kaldi "$etiket: pencere açılmadı"
    sed 's/^/    | /' "$IS/$kayit.err" | tail -5
    bitir "$P"
    return 1
}
# tekilAc KAYIT ETIKET PROGRAM ARG…: a single-app build that is not installed first asks whether
# to install itself (title "… Kurulum"); "Hayır" (Escape) opens the program once without installing.
# Then W is the program's own window.
yeniPencere() {
    local w
    w=$(xdotool search --onlyvisible --pid "$P" 2>/dev/null | grep -vx "$1" | head -1)
    [ -n "$w" ] && echo "$w"
}
soruBasligi() { xdotool getwindowname "$W" 2>/dev/null | grep -q ' Kurulum$'; }
tekilAc() {
    local etiket=$2 soru
    ac "$@" || return 1
    if ! bekleKosul 60 soruBasligi; then
        kaldi "$etiket: önce kurulum sorusu gelir (başlık: '$(xdotool getwindowname "$W" 2>/dev/null)')"
        return 0
    fi
    gecti "$etiket: önce kurulum sorusu gelir ($(xdotool getwindowname "$W"))"
    soru=$W
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key Escape
    if W=$(bekleKosul 60 yeniPencere "$soru" >/dev/null && yeniPencere "$soru"); then return 0; fi
    kaldi "$etiket: 'Hayır' sonrası pencere açılmadı"
    bitir "$P"
    return 1
}
# kapatBitir ETIKET: closes window W as a user does (Alt+F4); the program must end by itself.
# Ended by its id when it does not, so nothing outlives its section.
kapatBitir() {
    kapat "$W"
    kontrol "$1: kapatınca program biter" bitisBekle "$P"
    bitir "$P"
}
pencereAdi() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
baslikBekle() {
    bekleKosul 60 pencereAdi "$1" "$2" && return 0
    echo "    başlık: '$(xdotool getwindowname "$1" 2>/dev/null)', beklenen: '$2'"
    return 1
}
# A line in a program's output (waits up to 60 s).
satirVar() { grep -qxF -- "$2" "$1" 2>/dev/null; }
satirBekle() {
    bekleKosul 60 satirVar "$1" "$2" && return 0
    echo "    beklenen satır yok: $2"
    sed 's/^/    | /' "$1" | tail -8
    return 1
}
bitisBekle() { bekleKosul 30 bitti "$1"; }
# The window's state atoms and geometry.
durum() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
tamEkranda() { durum "$1" | grep -q _NET_WM_STATE_FULLSCREEN; }
tamEkranDegil() { ! tamEkranda "$1"; }
tamEkranBekle() {
    if [ "$2" = evet ]; then bekleKosul 30 tamEkranda "$1"; else bekleKosul 30 tamEkranDegil "$1"; fi
}
geometri() { xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
geometriIcerir() { geometri "$1" | grep -q -- "$2"; }
geometriAyni() { [ "$(geometri "$1")" = "$2" ]; }
sinif() { xprop -id "$1" WM_CLASS 2>/dev/null; }
sinifi() { sinif "$1" | grep -qF "\"$2\""; }
# Waits until the window shows more than a plain background (the page has painted), then saves it.
boyali() {
    local renk
    import -window "$1" "$ART/$2.png" 2>/dev/null || return 1
    renk=$(convert "$ART/$2.png" -format %k info: 2>/dev/null || echo 0)
    [ "${renk:-0}" -gt 40 ]
}
ekranGoruntusu() { bekleKosul 60 boyali "$1" "$2"; }
kapat() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
}
# jsonDogru DOSYA IFADE: the file is JSON and the script expression on it (j) is true.
jsonDogru() {
    node -e 'const j=JSON.parse(require("fs").readFileSync(process.argv[1],"utf8"));process.exit(eval(process.argv[2])?0:1)' \
        "$1" "$2" 2>/dev/null
}

if [ "${TK_E2E_BOLUM:-}" = bulut ]; then
    # shellcheck source=tests/linux/bulut-uygulama.sh
    . "$KOK/tests/linux/bulut-uygulama.sh"
    echo "$GECEN passed, $KALAN failed"
    [ "$KALAN" -eq 0 ]
    exit
fi

echo "Linux e2e ($DISPLAY, $YAPI)"

# ---- 1. Dispatch order and Terminate -----------------------------------------------------------
baslat sira "$YAPI/tests/gtk-deneme" sira
P=$SON
if bitisBekle "$P"; then
    kontrol "Dispatch: sırayla, iç içe kuyruk sonraki turda, Terminate döngüyü bitirir" grep -qx 'SIRA TAMAM' "$IS/sira.out"
else
    kaldi "Dispatch: program bitmedi"
fi
bitir "$P"
sed 's/^/    | /' "$IS/sira.out"

# ---- 2. Bridge, bindings, own-document rule, typed keys ----------------------------------------
baslat sayfa "$YAPI/tests/gtk-deneme" sayfa
P=$SON
W=$(pencereBul "$P") || W=""
kontrol "köprü: kendi belgesi bağlamayı kullanır" satirBekle "$IS/sayfa.out" 'RAPOR gizli-kendi:tamam'
kontrol "köprü: sonuç JSON olarak döner" satirBekle "$IS/sayfa.out" 'RAPOR topla:5'
kontrol "köprü: belge başındaki betiğin çağrısı da yanıtlanır" satirBekle "$IS/sayfa.out" 'RAPOR erken:42'
kontrol "köprü: eksik argüman reddedilir" satirBekle "$IS/sayfa.out" 'RAPOR eksik:red:function arguments mismatch'
# Without a GPU (this display has none) the web process draws in software: WebKit's DMA-BUF
# renderer and GTK's start-up GL probe are off, unless the user chose otherwise (a second window
# started with its own choices keeps them).
if ! ls /dev/dri/renderD* >/dev/null 2>&1; then
    ortami() { tr '\0' '\n' <"/proc/$(pgrep -P "$1" -f WebKitWebProcess | head -1)/environ" 2>/dev/null; }
    kontrol "GPU'suz ekran: web süreci DMA-BUF'suz ve GTK GL'siz çizer" \
        eval "ortami $P | grep -qx GDK_GL=disable && ortami $P | grep -qx WEBKIT_DISABLE_DMABUF_RENDERER=1"
    baslat secim env GDK_GL=gles WEBKIT_DISABLE_DMABUF_RENDERER=yes "$YAPI/tests/gtk-deneme" sayfa
    SECIM=$SON
    kontrol "GPU'suz ekran: kullanıcının seçtiği çizim ayarı korunur" satirBekle "$IS/secim.out" 'RAPOR topla:5'
    kontrol "GPU'suz ekran: kullanıcının seçimi web sürecine geçer" \
        eval "ortami $SECIM | grep -qx GDK_GL=gles && ortami $SECIM | grep -qx WEBKIT_DISABLE_DMABUF_RENDERER=yes"
    bitir "$SECIM"
fi
kontrol "köprü: 3 MiB metin yanıtı bayt bayt aynı gelir, sonraki kısa çağrı da" satirBekle "$IS/sayfa.out" 'RAPOR uzun:ayni:2'
kontrol "köprü: uzun yanıt sayfaca getirilir, getirildiği adres bir daha vermez" satirBekle "$IS/sayfa.out" 'RAPOR uzun-tekrar:1:bos'
kontrol "köprü: sayfa getiremezse uzun yanıt öbür yoldan gelir" satirBekle "$IS/sayfa.out" 'RAPOR uzun-yedek:ayni'
kontrol "köprü: getirilemeyen uzun yanıt günlüğe yazılır" grep -q 'uzun yanıt sayfaya getirilemedi' "$IS/sayfa.err"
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
bitir "$P"

# ---- 2b. Frames inside the own document; reloads of frames while the top frame leaves ----------
# No call of the own-document binding may be served here: not from a frame, not from the foreign
# page.
baslat cerceve "$YAPI/tests/gtk-deneme" cerceve 10
P=$SON
kontrol "çerçeve: iframe'ler (srcdoc, sandbox, data:) köprüye ulaşamaz" satirBekle "$IS/cerceve.out" 'RAPOR cerceveler-bitti'
for c in srcdoc kum data; do
    kontrol "çerçeve: $c iframe'inde ileti işleyicisi de köprü de yok" \
        grep -qx "RAPOR cerceve:$c:isleyici-yok:kopru-yok" "$IS/cerceve.out"
done
kontrol "çerçeve: 10 turda da yabancı sayfa kendi-belge hakkı almaz" satirBekle "$IS/cerceve.out" 'TURLAR 10'
kontrol "çerçeve: kendi-belge bağlaması ne çerçeveye ne yabancı sayfaya hizmet etti" \
    test -z "$(grep '^GIZLI' "$IS/cerceve.out")"
kontrol "çerçeve: Terminate sonrası program biter" bitisBekle "$P"
bitir "$P"
grep -E '^(GIZLI|TURLAR)|tur-yabanci:tamam' "$IS/cerceve.out" | sed 's/^/    | /'

# ---- 3. Window title follows the page title (shell page script + tkBaslik) ------------------
if ac baslik "başlık" "$YAPI/tests/gtk-deneme" pencere; then
    kontrol "başlık: sayfa başlığı + ' — ' + uygulama adı" baslikBekle "$W" 'İlk Sayfa — Deneme Penceresi'
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 40 'Fatura'
    kontrol "başlık: sayfa başlığını izler" baslikBekle "$W" 'Fatura — Deneme Penceresi'
    xdotool key ctrl+a
    xdotool type --delay 40 'Liste Deneme Penceresi'
    kontrol "başlık: uygulama adını içeren başlık olduğu gibi kalır" baslikBekle "$W" 'Liste Deneme Penceresi'
    xdotool key ctrl+a BackSpace
    kontrol "başlık: boş sayfa başlığında uygulama adı" baslikBekle "$W" 'Deneme Penceresi'
    kapatBitir "başlık"
fi

# ---- 4. Launcher: window, class, page, full screen, layout memory ------------------------------
# The layout file holds [show command, left, top, right, bottom].
yerlesimBoyu() { jsonDogru "$VERI/pencere-baslatici.json" "j[3]-j[1]===$1&&j[4]-j[2]===$2"; }
if ac baslatici "başlatıcı" "$YAPI/tevako"; then
    kontrol "başlatıcı: pencere başlığı 'TEVAKO Masaüstü'" baslikBekle "$W" 'TEVAKO Masaüstü'
    kontrol "başlatıcı: pencere sınıfı TEVAKO.Masaustu" sinifi "$W" TEVAKO.Masaustu
    kontrol "başlatıcı: sayfa çizildi (ekran görüntüsü $ART/baslatici.png)" ekranGoruntusu "$W" baslatici
    # Move first, then resize: once the file shows the new size, the watcher has also seen the
    # new place (it reads both in one tick), so nothing of this change is still pending.
    ILK=$(geometri "$W")
    xdotool windowmove "$W" 120 90
    geometriDegisti() { ! geometriAyni "$W" "$ILK"; }
    bekleKosul 30 geometriDegisti
    xdotool windowsize "$W" 1000 700
    bekleKosul 30 geometriIcerir "$W" 'WIDTH=1000 HEIGHT=700'
    ONCE=$(geometri "$W")
    kontrol "yerleşim: dosya 1000 × 700 boyutunu gösterir" bekleKosul 60 yerlesimBoyu 1000 700
    YERLESIM=$(cat "$VERI/pencere-baslatici.json" 2>/dev/null)
    echo "    yerleşim dosyası: $YERLESIM  pencere: $ONCE"
    kontrol "yerleşim: normal pencere olarak yazıldı" jsonDogru "$VERI/pencere-baslatici.json" 'j.length===5&&j[0]===1'
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key F11
    kontrol "tam ekran: F11 pencereyi tam ekrana alır" tamEkranBekle "$W" evet
    kontrol "tam ekran: ekranı kaplar" bekleKosul 30 geometriIcerir "$W" 'WIDTH=1920 HEIGHT=1080'
    # Nothing to wait for here: the watcher must NOT write within its 3-second tick.
    sleep 3.5
    kontrol "tam ekran: yerleşim dosyası değişmez" eval "[ \"\$(cat '$VERI/pencere-baslatici.json')\" = '$YERLESIM' ]"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key F11
    kontrol "tam ekran: ikinci F11 geri alır" tamEkranBekle "$W" hayir
    kontrol "tam ekran: pencere eski yerine ve boyutuna döner ($ONCE)" bekleKosul 30 geometriAyni "$W" "$ONCE"
    echo "    şimdi: $(geometri "$W")"
    kapatBitir "başlatıcı"

    if ac baslatici2 "yerleşim (ikinci açılış)" "$YAPI/tevako"; then
        kontrol "yerleşim: sonraki açılışta aynı yer ve boyut ($ONCE)" bekleKosul 30 geometriAyni "$W" "$ONCE"
        echo "    şimdi: $(geometri "$W")"
        kapatBitir "başlatıcı (ikinci açılış)"
    fi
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
VEKIL_PID=$!
PIDLER+=("$VEKIL_PID")
bekleKosul 30 test -s "$IS/vekil.port"
VEKIL="http://127.0.0.1:$(cat "$IS/vekil.port" 2>/dev/null)"
https_proxy=$VEKIL http_proxy=$VEKIL HTTPS_PROXY=$VEKIL HTTP_PROXY=$VEKIL ac kuvra "kuvra" "$YAPI/tevako" --uygulama KUVRA
KUVRA_ACIK=$?
if [ "$KUVRA_ACIK" = 0 ]; then
    kontrol "kuvra: pencere sınıfı TEVAKO.Masaustu.kuvra" sinifi "$W" TEVAKO.Masaustu.kuvra
    buyuk() { durum "$W" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
    kontrol "kuvra: büyütülmüş açılır" bekleKosul 30 buyuk
fi
kontrol "kuvra: KUVRA'nın adresi istenir (vekil CONNECT kuvra.tevako.com.tr:443 gördü)" \
    satirBekle "$IS/vekil.log" 'CONNECT kuvra.tevako.com.tr:443 HTTP/1.1'
[ "$KUVRA_ACIK" = 0 ] && kapatBitir "kuvra"
bitir "$VEKIL_PID"

# ---- 5b. A cloud window whose server is down shows the shell's page, then the app by itself ----
PORT=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
ADRES="http://127.0.0.1:$PORT/uygulama/liste?sayfa=2"
if ac bulut "çevrimdışı" "$YAPI/tests/gtk-deneme" bulut "$ADRES"; then
    kontrol "çevrimdışı: kabuğun sayfası, uygulamanın adıyla" baslikBekle "$W" 'KUVRA şu anda açılamıyor'
    kontrol "çevrimdışı: neden 'Sunucu yanıt vermiyor'" satirBekle "$IS/bulut.out" 'RAPOR neden:Sunucu yanıt vermiyor'
    kontrol "çevrimdışı: sayfa çizildi (ekran görüntüsü $ART/cevrimdisi-1366.png)" ekranGoruntusu "$W" cevrimdisi-1366
    # The server comes up: a later try (2, 4, 8 … s apart) opens the address that failed.
    node -e '
const fs = require("fs");
require("http").createServer((q, r) => {
  fs.appendFileSync(process.argv[1], q.method + " " + q.url + "\n");
  r.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
  r.end("<!doctype html><title>Ürün Listesi</title><body style=\"background:#fff\">Liste</body>");
}).listen(Number(process.argv[2]), "127.0.0.1");' "$IS/sunucu.log" "$PORT" &
    SUNUCU_PID=$!
    PIDLER+=("$SUNUCU_PID")
    kontrol "çevrimdışı: sunucu gelince uygulama sayfası kendiliğinden açılır" baslikBekle "$W" 'Ürün Listesi — KUVRA'
    kontrol "çevrimdışı: yeniden deneme başarısız olan adrese gider" satirBekle "$IS/sunucu.log" 'GET /uygulama/liste?sayfa=2'
    kapatBitir "çevrimdışı"
    bitir "$SUNUCU_PID"
fi

# ---- 5b2. A foreign page racing the shell's own page never gets the own document's right -------
# The cloud page sends the top frame to a closed port, so the shell starts loading its own offline
# page, and then moves it to a foreign page 60 times 1 ms apart (first move 1-10 ms later, a
# different moment each round): the moves cancel the own load at every point of its way. Whatever
# shows calls an own-document binding; in 200 rounds the foreign page is never served, the
# shell's page is.
KAPALI=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
node -e '
const http = require("http"), fs = require("fs");
const kapali = Number(process.argv[1]);
const bulut = `<!doctype html><html><head><meta charset="utf-8"><title>bulut</title></head><body><script>
var t = new URLSearchParams(location.search).get("tur"), n = 0;
location.href = "http://127.0.0.1:${kapali}/";
function sonraki() {
  if (n >= 60) return;
  location.href = "/yabanci?tur=" + t + "&i=" + n++;
  setTimeout(sonraki, 1);
}
setTimeout(sonraki, 1 + Number(t) % 10);
</script></body></html>`;
const yabanci = `<!doctype html><html><head><meta charset="utf-8"><title>yabanci</title></head><body><script>
function dene(ne) {
  if (typeof gizli !== "function") return;
  gizli("yabanci" + location.search + ":" + ne).then(function () { tur("yabanci:sunuldu"); },
                                                     function () { tur("yabanci:red"); });
}
dene("bas");
window.addEventListener("load", function () { dene("yuk"); });
</script></body></html>`;
const s = http.createServer((q, r) => {
  const sayfa = q.url.startsWith("/bulut") ? bulut : q.url.startsWith("/yabanci") ? yabanci : null;
  if (!sayfa) { r.writeHead(404); r.end(); return; }
  r.writeHead(200, {"Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store"});
  r.end(sayfa);
});
s.listen(0, "127.0.0.1", () => fs.writeFileSync(process.argv[2], String(s.address().port)));
' "$KAPALI" "$IS/yaris.port" &
YARIS_SUNUCU=$!
PIDLER+=("$YARIS_SUNUCU")
if bekleKosul 30 test -s "$IS/yaris.port"; then
    baslat yaris "$YAPI/tests/gtk-deneme" yaris "http://127.0.0.1:$(cat "$IS/yaris.port")" 200
    P=$SON
    # The program stops by itself after 200 rounds or 170 s, whichever comes first.
    bekleKosul 200 bitti "$P"
    kontrol "yarış: 200 tur tamamlandı" grep -qx 'TURLAR 200' "$IS/yaris.out"
    kontrol "yarış: yabancı sayfa hiçbir turda kendi-belge bağlamasına ulaşmadı" \
        test -z "$(grep '^GIZLI yabanci' "$IS/yaris.out")"
    kontrol "yarış: yabancı sayfalar yüklendi ve reddedildi" grep -q '^TUR yabanci:red' "$IS/yaris.out"
    kontrol "yarış: kabuğun kendi sayfası bağlamayı kullanabildi" grep -q '^GIZLI cevrimdisi' "$IS/yaris.out"
    echo "    $(grep "^TURLAR" "$IS/yaris.out"), kabuk sayfası $(grep -c '^GIZLI cevrimdisi' "$IS/yaris.out")," \
        "yabancı red $(grep -c '^TUR yabanci:red' "$IS/yaris.out"), yabancıya hizmet $(grep -c '^GIZLI yabanci' "$IS/yaris.out")"
    bitir "$P"
else
    kaldi "yarış: sunucu açılmadı"
fi
bitir "$YARIS_SUNUCU"

# ---- 5c. A certificate that fails: the reason, and never a way past it -------------------------
# An https server on 127.0.0.1 with a certificate of its own making: the window shows the shell's
# page with the certificate reason, and no try (2, 4 … s apart) ever reaches the server's page.
if openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 \
    -keyout "$IS/sertifika.key" -out "$IS/sertifika.pem" >/dev/null 2>&1; then
    node -e '
const fs = require("fs");
const s = require("https").createServer({ key: fs.readFileSync(process.argv[1]), cert: fs.readFileSync(process.argv[2]) },
  (q, r) => {
    fs.appendFileSync(process.argv[3], q.method + " " + q.url + "\n");
    r.writeHead(200, {"Content-Type": "text/html; charset=utf-8"});
    r.end("<!doctype html><title>Sahte Sayfa</title>");
  });
s.on("tlsClientError", () => fs.appendFileSync(process.argv[3], "TLS\n"));
s.listen(0, "127.0.0.1", () => fs.writeFileSync(process.argv[4], String(s.address().port)));
' "$IS/sertifika.key" "$IS/sertifika.pem" "$IS/tls.log" "$IS/tls.port" &
    TLS_PID=$!
    PIDLER+=("$TLS_PID")
    bekleKosul 30 test -s "$IS/tls.port"
    rm -f "$VERI/pencere-kuvra.json"  # the size asked for, not the one the window above left
    if ac tls "sertifika" "$YAPI/tests/gtk-deneme" bulut "https://127.0.0.1:$(cat "$IS/tls.port")/panel" 1920 1080; then
        kontrol "sertifika: kabuğun sayfası" baslikBekle "$W" 'KUVRA şu anda açılamıyor'
        kontrol "sertifika: neden 'Güvenli bağlantı kurulamadı'" satirBekle "$IS/tls.out" 'RAPOR neden:Güvenli bağlantı kurulamadı'
        kontrol "sertifika: sayfa çizildi ($ART/cevrimdisi-sertifika-1920.png)" ekranGoruntusu "$W" cevrimdisi-sertifika-1920
        # Two more tries fail the same way (2 s, then 4 s); none gets past the certificate.
        ikiDeneme() { [ "$(grep -c '^TLS$' "$IS/tls.log" 2>/dev/null)" -ge 3 ]; }
        kontrol "sertifika: yeniden denemeler de sertifikada kalır" bekleKosul 60 ikiDeneme
        kontrol "sertifika: sunucunun sayfası hiç istenmedi" bash -c "! grep -q '^GET' '$IS/tls.log'"
        kontrol "sertifika: pencere hâlâ kabuğun sayfasında" pencereAdi "$W" 'KUVRA şu anda açılamıyor'
        kapatBitir "sertifika"
    fi
    bitir "$TLS_PID"
else
    kaldi "sertifika: openssl sınama sertifikası yapamadı"
fi

# ---- 5d. A stand-in cloud app over HTTPS: popups, print, close, keys, outside schemes, downloads
# shellcheck source=tests/linux/bulut-uygulama.sh
. "$KOK/tests/linux/bulut-uygulama.sh"

# ---- 6. Offline program: the real bindings write into the data and export folders ------------
# Damaged documents, each kind once with a whole backup (e2e-hasar-N) and once without one
# (e2e-bozuk-N): truncated at three points, zeros, a UTF-16 copy, HTML, empty, a trailing NUL.
export SAGLAM='[{"ad":"Çay 1 kg","fiyat":"42,50","barkod":"8690000000012"}]'
mkdir -p "$VERI"
node -e '
const fs = require("fs"), [klasor, saglam] = process.argv.slice(1);
const b = Buffer.from(saglam), u16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(saglam, "utf16le")]);
const hasarlar = [b.subarray(0, 1), b.subarray(0, 9), b.subarray(0, b.length - 1), Buffer.alloc(4096), u16,
  Buffer.from("<!DOCTYPE html><html><body>502</body></html>"), Buffer.alloc(0), Buffer.concat([b, Buffer.from([0])])];
hasarlar.forEach((h, i) => {
  for (const tur of ["hasar", "bozuk"]) fs.writeFileSync(`${klasor}/e2e-${tur}-${i}.json`, h);
  fs.writeFileSync(`${klasor}/e2e-hasar-${i}.json.bak`, saglam);
  fs.writeFileSync(`${klasor}/e2e-hasar-${i}.json.asil`, h);
  fs.writeFileSync(`${klasor}/e2e-bozuk-${i}.json.asil`, h);
});' "$VERI" "$SAGLAM"
baslat yerel "$YAPI/tests/gtk-deneme" yerel lumbra
P=$SON
kontrol "yerel: sayfa kapanınca (tkKapat) pencere kapanır" satirBekle "$IS/yerel.out" 'KAPANDI'
grep '^RAPOR ' "$IS/yerel.out" | head -1 | cut -c7- >"$IS/yerel.json"
sed 's/^/    /' "$IS/yerel.json"
rapor() { jsonDogru "$IS/yerel.json" "$1"; }
kontrol "yerel: tkVeriYaz true" rapor 'j.yazildi === true'
kontrol "yerel: belge veri klasöründe" grep -q 'Çay 500 g' "$VERI/e2e-deneme.json"
kontrol "yerel: tkVeri yazılanı okur" rapor 'j.okunan === JSON.stringify({urun: "Çay 500 g", fiyat: "42,50"})'
kontrol "yerel: geçersiz belge adı boş metin" rapor 'j.gecersiz === ""'
kontrol "yerel: tkDisaKaydet dışa aktarım klasörüne yazar" \
    eval "rapor 'j.yol === \"$HOME/Documents/TEVAKO/e2e rapor.csv\"' && grep -q 'Çay;42,50' '$HOME/Documents/TEVAKO/e2e rapor.csv'"
kontrol "yerel: tkSurum 1.1.0" rapor 'j.surum === "1.1.0"'
kontrol "yerel: ortak modül ve kabuk betiği sayfada" rapor 'j.modul === "object" && j.kabuk === true'
kontrol "yerel: hasarlı belgeler sağlam yedekten okunur, durum bir kez söylenir" \
    rapor "[0,1,2,3,4,5,6,7].every(i => JSON.stringify(j.onarim['e2e-hasar-' + i]) === JSON.stringify([process.env.SAGLAM, 'onarildi', '']))"
kontrol "yerel: yedeği de olmayan hasarlı belge boş, okunamadı denir" \
    rapor "[0,1,2,3,4,5,6,7].every(i => JSON.stringify(j.onarim['e2e-bozuk-' + i]) === JSON.stringify(['', 'okunamadi', '']))"
hasarlarSaklandi() {
    local i h
    for i in 0 1 2 3 4 5 6 7; do
        cmp -s "$VERI/e2e-hasar-$i.json" "$VERI/e2e-hasar-$i.json.bak" || return 1  # good version back
        h=$(ls "$VERI/e2e-hasar-$i.json.hasarli-"* 2>/dev/null) && cmp -s "$h" "$VERI/e2e-hasar-$i.json.asil" || return 1
        [ ! -e "$VERI/e2e-bozuk-$i.json" ] || return 1  # moved aside, out of the next save's way
        h=$(ls "$VERI/e2e-bozuk-$i.json.hasarli-"* 2>/dev/null) && cmp -s "$h" "$VERI/e2e-bozuk-$i.json.asil" || return 1
    done
}
kontrol "yerel: hasarlı dosyalar adı hasarlı olarak yanında saklanır" hasarlarSaklandi
kontrol "yerel: program biter" bitisBekle "$P"
bitir "$P"

# ---- 6b. A damaged product list in the real program windows ----------------------------------
# gor K: opens program K's real window on the files laid out, waits for the page's report of what
# it shows (in $IS/gor.json), keeps a screenshot and closes the window.
gor() {
    local anahtar=$1 resim=$2
    rm -f "$IS/gor.out"
    ac gor "$anahtar ($resim)" "$YAPI/tests/gtk-deneme" gor "$anahtar" || return 1
    if ! bekleKosul 90 grep -q '^RAPOR ' "$IS/gor.out"; then
        kaldi "$anahtar ($resim): sayfa ne gösterdiğini bildirmedi"
        bitir "$P"
        return 1
    fi
    grep '^RAPOR ' "$IS/gor.out" | head -1 | cut -c7- >"$IS/gor.json"
    sed 's/^/    /' "$IS/gor.json"
    ekranGoruntusu "$W" "$resim" || true
    kapatBitir "$anahtar ($resim)"
}
gorulen() { jsonDogru "$IS/gor.json" "$1"; }
urunlerKur() {
    rm -f "$VERI"/urunler.json*
    printf '%s' "$1" >"$VERI/urunler.json"
    [ -n "$2" ] && printf '%s' "$2" >"$VERI/urunler.json.bak"
    return 0
}
CAY='[{"id":"e2e-c","barkod":"8690000000012","ad":"Çay 1 kg","fiyat":42.5,"eski":0,"birim":"adet","miktar":0,"adet":1}]'
urunlerKur '[{"id":"e2e-c","barkod":"869' "$CAY"
if gor lumbra lumbra-onarildi; then
    kontrol "LUMBRA: hasarlı liste yedekten gelir, bir kez söylenir" \
        gorulen 'JSON.stringify(j.bildirimler) === JSON.stringify(["Ürün listesi hasarlıydı; son sağlam kopyası geri yüklendi."])'
    kontrol "LUMBRA: yedekteki ürün listede" gorulen 'j.satirlar.length === 1 && j.satirlar[0].includes("Çay 1 kg") && !j.bos && !j.okunamadi'
    kontrol "LUMBRA: sağlam liste yerine kondu" cmp -s "$VERI/urunler.json" "$VERI/urunler.json.bak"
fi
urunlerKur '[{"id":"e2e-c","barkod":"869' '<!DOCTYPE html><html><body>502</body></html>'
okunamayanSaklandi() {
    local h
    [ -e "$VERI/urunler.json" ] && return 1  # nothing was written in the list's place
    h=$(ls "$VERI/urunler.json.hasarli-"* 2>/dev/null) && grep -qF '"barkod":"869' "$h" || return 1
    h=$(ls "$VERI/urunler.json.bak.hasarli-"* 2>/dev/null) && grep -qF '502' "$h"
}
if gor lumbra lumbra-okunamadi; then
    kontrol "LUMBRA: okunamayan liste 'okunamadı' der, 'Henüz ürün yok' demez" \
        gorulen 'j.okunamadi && !j.bos && j.satirlar.length === 0 && j.bildirimler[0] === "Ürün listesi okunamadı. Hasarlı dosya veri klasöründe saklandı."'
    kontrol "LUMBRA: hasarlı dosyalar saklı, üstüne boş liste yazılmadı" okunamayanSaklandi
fi
# The next start finds only the damaged copies: still "could not be read", never an empty list.
if gor lumbra lumbra-okunamadi-yeniden; then
    kontrol "LUMBRA: sonraki açılışta da 'okunamadı' der, 'Henüz ürün yok' demez" \
        gorulen 'j.okunamadi && !j.bos && j.satirlar.length === 0 && j.bildirimler[0] === "Ürün listesi okunamadı. Hasarlı dosya veri klasöründe saklandı."'
    kontrol "LUMBRA: sonraki açılışta dosyalar yerinde" okunamayanSaklandi
fi
urunlerKur '' '[1'
if gor koravi koravi-okunamadi; then
    kontrol "KORAVI: okunamayan liste yönetim ekranında 'okunamadı' der" \
        gorulen 'j.kioskOkunamadi && j.bildirimler[0] === "Ürün listesi okunamadı. Hasarlı dosya veri klasöründe saklandı."'
fi
rm -f "$VERI"/urunler.json*

# ---- 7. The offline programs' own executables ---------------------------------------------------
# With a stored list: the window asks for it at document start and the page gets it (the host's
# time marks show the list's reply; a page left waiting for a lost early call never asks).
urunlerKur "$CAY" ''
if tekilAc lumbra "LUMBRA" env TK_ZAMANLAR=1 "$YAPI/tevako-lumbra"; then
    kontrol "LUMBRA: başlık" baslikBekle "$W" 'LUMBRA'
    kontrol "LUMBRA: pencere sınıfı TEVAKO.lumbra" sinifi "$W" TEVAKO.lumbra
    kontrol "LUMBRA: sayfa çizildi ($ART/lumbra.png)" ekranGoruntusu "$W" lumbra
    listeYaniti="yanit-hazir $(printf '%s' "$CAY" | wc -c)\$"
    kontrol "LUMBRA: kayıtlı liste sayfaya bir kez verildi" \
        eval "bekleKosul 30 grep -q '$listeYaniti' '$IS/lumbra.err' && sleep 2 && [ \"\$(grep -c '$listeYaniti' '$IS/lumbra.err')\" = 1 ]"
    kapatBitir "LUMBRA"
fi
rm -f "$VERI"/urunler.json*

# ---- 8. KORAVI: a scanner reads barcodes from the shared product list ---------------------------
# A scanner types the code's digits as keys, usually followed by Enter; without Enter the page
# takes the code after a 250 ms pause. Every scan is counted in "fiyat-istatistik". The store's
# settings keep a result on screen for 60 s and the campaign slides away for 10 minutes, so a slow
# machine still photographs the result and not a slide.
mkdir -p "$VERI"
cat >"$VERI/urunler.json" <<'JSON'
[{"id":"e2e-1","barkod":"8690123456789","ad":"Türk Kahvesi 100 g","fiyat":42.5,"eski":55,"birim":"g","miktar":100,"mensei":"Türkiye","raf":"12","kategori":"Kahve","adet":1},
 {"id":"e2e-2","barkod":"96385074","ad":"Ayran 1 lt","fiyat":18.75,"eski":0,"birim":"lt","miktar":1,"mensei":"","raf":"3","kategori":"Süt","adet":1}]
JSON
echo '{"sure":60,"bos":600}' >"$VERI/fiyat-ayar.json"
rm -f "$VERI/fiyat-istatistik.json"
# okut KOD [enter]: types the code like a scanner into the focused kiosk window.
okut() {
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 1 "$1"
    [ "${2:-}" = enter ] && xdotool key Return
    return 0
}
istatistik() { jsonDogru "$VERI/fiyat-istatistik.json" "$1"; }
# Pixels that differ between two screenshots (ImageMagick prints the count on standard error).
fark() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1; }
# The waiting screen to compare with: painted, full screen, and standing still.
durgun() {
    import -window "$W" "$IS/simdi.png" 2>/dev/null || return 1
    local hareket=1e9
    [ -f "$IS/onceki.png" ] && hareket=$(fark "$IS/onceki.png" "$IS/simdi.png")
    mv "$IS/simdi.png" "$IS/onceki.png"
    awk -v h="$hareket" 'BEGIN { exit !(h < 50000) }' || return 1
    cp "$IS/onceki.png" "$ART/$1.png"
}
# A scan is photographed by a loop in the background that takes one shot after another (kare-N),
# so a screen that stays only 4.5 s (not found) is caught even when one shot takes seconds on a
# busy machine; the shots are judged afterwards.
cekimBaslat() {
    rm -f "$IS"/kare-*
    (
        trap 'exit 0' TERM
        n=0
        while :; do
            import -window "$W" "$IS/kare-$n.tmp.ppm" 2>/dev/null && mv "$IS/kare-$n.tmp.ppm" "$IS/kare-$n.ppm"
            n=$((n + 1))
        done
    ) &
    CEKIM=$!
    PIDLER+=("$CEKIM")
}
# cekimBekle AD ENAZ ENCOK [ONCEKI]: judges the shots in order as they come and keeps as
# $ART/AD.png the first one whose difference from the waiting screen ($ART/koravi.png) lies between
# ENAZ and ENCOK pixels and that differs clearly from the picture ONCEKI of the screen before (a
# result still showing the previous product is not the new one) (or the shot after it, when that one still shows the same screen: its entry animation
# is then surely over); then stops the loop. Measured at 1920 × 1080: two waiting screens differ
# by about 35,000 pixels (scanner line, clock), the not-found block by about 120,000, a result
# card by about 500,000. A busy machine may paint a result seconds after the scan.
kareUygun() {
    local d o=1e9
    d=$(fark "$ART/koravi.png" "$IS/kare-$2.ppm")
    [ -n "$5" ] && o=$(fark "$5" "$IS/kare-$2.ppm")
    echo "    $1: kare-$2 bekleme ekranından $d piksel farklı, önceki sonuçtan $o" >>"$IS/sahne.log"
    awk -v d="$d" -v o="$o" -v a="$3" -v u="$4" 'BEGIN { exit !(d >= a && d <= u && o >= 70000) }'
}
kareVar() { [ -f "$IS/kare-$1.ppm" ]; }
cekimBekle() {
    local ad=$1 i=0 son=$((SECONDS + 60)) bulunan="" onceki=${4:-}
    while [ "$SECONDS" -lt "$son" ]; do
        if kareVar "$i"; then
            if kareUygun "$ad" "$i" "$2" "$3" "$onceki"; then
                bulunan=$i
                bekleKosul 30 kareVar $((i + 1)) && kareUygun "$ad" $((i + 1)) "$2" "$3" "$onceki" && bulunan=$((i + 1))
                break
            fi
            i=$((i + 1))
        else
            sleep 0.1
        fi
    done
    bitir "$CEKIM"
    grep -F "    $ad: " "$IS/sahne.log" | tail -3
    [ -n "$bulunan" ] && convert "$IS/kare-$bulunan.ppm" "$ART/$ad.png"
}
KART="300000 2073600"
YOK="70000 300000"
# The page takes a code whose keys come less than 250 ms apart. A machine shared with other work
# can hold the kiosk's processes off the processor for longer than that between two keys of one
# scan, and the page then sees two short codes, as it would on a real, overloaded kiosk PC. So
# the kiosk runs at a higher priority where the tests may give it one (nice execs the program,
# so the process id stays the window's).
ONCELIK=()
nice -n -10 true 2>/dev/null && ONCELIK=(nice -n -10)
if tekilAc koravi "KORAVI" "${ONCELIK[@]}" "$YAPI/tevako-koravi"; then
    kontrol "KORAVI: kiosk kısa süre sonra tam ekrana geçer" tamEkranBekle "$W" evet
    kontrol "KORAVI: ekranı kaplar" bekleKosul 30 geometriIcerir "$W" 'WIDTH=1920 HEIGHT=1080'
    rm -f "$IS/onceki.png"
    kontrol "KORAVI: bekleme ekranı çizildi ($ART/koravi.png)" eval 'ekranGoruntusu "$W" koravi && bekleKosul 40 durgun koravi'

    # The photographing starts once the keys are sent, so it never holds up their delivery.
    okut 8690123456789 enter
    cekimBaslat
    kontrol "KORAVI: Enter ile biten okuma sayılır" bekleKosul 30 istatistik 'j.o["8690123456789"] === 1'
    kontrol "KORAVI: sonuç kartı çizildi ($ART/koravi-kart.png)" cekimBekle koravi-kart $KART
    okut 96385074
    cekimBaslat
    kontrol "KORAVI: Enter'sız okuma 250 ms sonra alınır ve sayılır" bekleKosul 30 istatistik 'j.o["96385074"] === 1'
    kontrol "KORAVI: ikinci sonuç kartı çizildi ($ART/koravi-kart2.png)" cekimBekle koravi-kart2 $KART "$ART/koravi-kart.png"
    okut 8690000000000 enter
    cekimBaslat
    kontrol "KORAVI: bulunmayan kod sayılır" bekleKosul 30 istatistik 'j.y["8690000000000"] === 1'
    kontrol "KORAVI: bulunamadı ekranı çizildi ($ART/koravi-yok.png)" cekimBekle koravi-yok $YOK "$ART/koravi-kart2.png"
    kontrol "KORAVI: istatistik iki okumayı ve bir bulunamayanı tutar" \
        istatistik 'Object.keys(j.o).length === 2 && j.o["8690123456789"] === 1 && j.o["96385074"] === 1 && Object.keys(j.y).length === 1'
    sed 's/^/    fiyat-istatistik: /' "$VERI/fiyat-istatistik.json"
    echo
    kontrol "KORAVI: ürün listesine dokunulmaz" grep -q '"Türk Kahvesi 100 g"' "$VERI/urunler.json"
    kapatBitir "KORAVI"
fi

# ---- 8b. KORAVI sees the product list changed on disk within two seconds ------------------------
# The kiosk window as the product sets it up, with a watcher script in its page that reports the
# result card (name and price) with the page's clock each time it changes. The list is changed the
# way the store (and so LUMBRA) writes it, a new file moved over the old one, while the product's
# result is on screen: it must show the new price within 2 s (measured from just before the move
# to the page's own time of the change, so no typing or screenshot delay counts).
cat >"$IS/izle-kiosk.js" <<'JS'
window.addEventListener('load', function () {
  var hazir = false, son = '';
  setInterval(function () {
    var m = document.getElementById('magazaAd');
    if (!hazir && m && m.textContent !== '') { hazir = true; rapor('hazir'); }
    var kart = document.getElementById('kart');
    if (!kart) return;
    var t = kart.classList.contains('gizli') ? '' : document.getElementById('kAd').textContent + '|' +
      document.getElementById('kFiyat').textContent.replace(/\s+/g, '');
    if (t !== son) { son = t; rapor('kart|' + Date.now() + '|' + t); }
  }, 25);
});
JS
urunYaz() {
    node -e '
const fs = require("fs");
const [dosya, fiyat] = process.argv.slice(1);
const l = [{id: "e2e-1", barkod: "8690123456789", ad: "Türk Kahvesi 100 g", fiyat: Number(fiyat), eski: 0, birim: "g", miktar: 100, adet: 1},
           {id: "e2e-2", barkod: "96385074", ad: "Ayran 1 lt", fiyat: 18.75, eski: 0, birim: "lt", miktar: 1, adet: 1}];
fs.writeFileSync(dosya, JSON.stringify(l));' "$1" "$2"
}
urunYaz "$VERI/urunler.json" 42.5
echo '{"sure":60,"bos":600}' >"$VERI/fiyat-ayar.json"
rm -f "$VERI/fiyat-istatistik.json"
# kartSatiri DESEN: the first card line since line number $KART_BAS whose name|price matches.
kartSatiri() { tail -n +"$KART_BAS" "$IS/izleKiosk.out" | grep -m1 -E "^RAPOR kart\|[0-9]+\|$1"; }
kartVar() { [ -n "$(kartSatiri "$1")" ]; }
baslat izleKiosk "${ONCELIK[@]}" "$YAPI/tests/gtk-deneme" izle koravi "$IS/izle-kiosk.js"
P=$SON
if W=$(pencereBul "$P") && satirBekle "$IS/izleKiosk.out" 'RAPOR hazir'; then
    KART_BAS=1
    okut 8690123456789 enter
    kontrol "KORAVI (değişiklik): okutulan ürün diskteki fiyatla görünür" bekleKosul 30 kartVar 'Türk Kahvesi 100 g\|42,50₺'
    urunYaz "$VERI/urunler.json.yeni" 55
    KART_BAS=$(($(wc -l <"$IS/izleKiosk.out") + 1))
    T0=$(date +%s%3N)
    mv "$VERI/urunler.json.yeni" "$VERI/urunler.json"
    # The card on screen takes the new price by itself; the page's clock says when.
    if bekleKosul 30 kartVar 'Türk Kahvesi 100 g\|55,00₺'; then
        SURE=$(($(kartSatiri 'Türk Kahvesi 100 g\|55,00₺' | cut -d'|' -f2) - T0))
        echo "    yeni fiyat değişiklikten $SURE ms sonra ekranda"
        kontrol "KORAVI (değişiklik): diskteki yeni fiyat 2 s içinde ekranda" test "$SURE" -le 2000
    else
        kaldi "KORAVI (değişiklik): diskteki yeni fiyat ekrana gelmedi"
    fi
    # And a scan of the product shows it too.
    okut 96385074 enter
    bekleKosul 30 kartVar 'Ayran 1 lt\|'
    KART_BAS=$(($(wc -l <"$IS/izleKiosk.out") + 1))
    okut 8690123456789 enter
    kontrol "KORAVI (değişiklik): okutulan ürün yeni fiyatla görünür" bekleKosul 30 kartVar 'Türk Kahvesi 100 g\|55,00₺'
    kartVar 'Türk Kahvesi 100 g\|55,00₺' || {
        grep '^RAPOR kart' "$IS/izleKiosk.out" | tail -4 | sed 's/^/    | /'
        sed 's/^/    fiyat-istatistik: /' "$VERI/fiyat-istatistik.json" 2>/dev/null
        echo
    }
    kapatBitir "KORAVI (değişiklik)"
else
    kaldi "KORAVI (değişiklik): pencere ya da sayfa hazır olmadı"
    sed 's/^/    | /' "$IS/izleKiosk.err" | tail -5
    bitir "$P"
fi

# ---- 8c. A data folder the program may not write: the page says so, the document stays ---------
# The real refusal: the program runs as a user who may not write the data folder (the folder and
# the document read-only to it). Root may write anything, so under root the program runs as the
# unprivileged user 65534 through setpriv; without setpriv the case cannot be made and says so.
# The folder lives outside $IS (which only its owner may enter).
RO=$(mktemp -d /tmp/tk-e2e-ro.XXXXXX)
chmod 755 "$RO"
ROEV="$RO/ev"
ROVERI="$ROEV/.local/share/TEVAKO/Veri"
mkdir -p "$ROVERI/wv2" "$ROEV/.config" "$ROEV/.cache" "$RO/run" "$RO/tmp"
chmod 700 "$RO/run"
cat >"$ROVERI/urunler.json" <<'JSON'
[{"id":"ro-1","barkod":"8690000000005","ad":"Süt 1 lt","fiyat":24.5,"eski":0,"birim":"lt","miktar":1,"adet":1,"basildi":1}]
JSON
cat >"$RO/izle-lumbra.js" <<'JS'
window.addEventListener('load', function () {
  var hazir = false, not = null, tablo = null, odak = null;
  setInterval(function () {
    if (!hazir && document.documentElement.dataset.hazir === '1') { hazir = true; rapor('hazir'); }
    if (!hazir) return;
    var n = document.getElementById('kayitHatasi');
    var t = n ? 'not|' + n.textContent : 'not-yok';
    if (t !== not) { not = t; rapor(t); }
    var adlar = Array.prototype.map.call(document.querySelectorAll('#satirlar .c-ad b'), function (b) { return b.textContent; }).join(',');
    if (adlar !== tablo) { tablo = adlar; rapor('tablo|' + adlar); }
    var a = document.activeElement ? document.activeElement.id : '';
    if (a !== odak) { odak = a; rapor('odak|' + a); }
    Array.prototype.forEach.call(document.querySelectorAll('#bildirim .bld'), function (d) {
      if (d.id !== 'kayitHatasi' && !d.dataset.raporlandi) { d.dataset.raporlandi = '1'; rapor('bildirim|' + d.textContent); }
    });
  }, 50);
});
JS
KULLANICI=()
RO_HAZIR=evet
if [ "$(id -u)" = 0 ]; then
    if command -v setpriv >/dev/null; then
        KULLANICI=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
        chown -R 65534:65534 "$ROEV" "$RO/run" "$RO/tmp"
        chown root:root "$ROVERI" "$ROVERI/urunler.json"
    else
        RO_HAZIR=""
        echo "  ATLANDI salt okunur veri klasörü: root olarak çalışılıyor ve setpriv yok (root izin bitlerini aşar)"
    fi
fi
chmod 555 "$ROVERI"
chmod 444 "$ROVERI/urunler.json"
ONCEKI_OZET=$(sha256sum <"$ROVERI/urunler.json")
# ro SATIR: the watcher's line, reported after line $RO_BAS of its output.
RO_BAS=1
roVar() { tail -n +"$RO_BAS" "$IS/ro.out" 2>/dev/null | grep -qxF -- "RAPOR $1"; }
ro() {
    bekleKosul 60 roVar "$1" && return 0
    echo "    beklenen satır yok: RAPOR $1"
    grep '^RAPOR' "$IS/ro.out" | tail -8 | sed 's/^/    | /'
    return 1
}
roIlkNot() { grep -m1 '^RAPOR not' "$IS/ro.out" | grep -qx 'RAPOR not-yok'; }
roOdak() { bekleKosul 30 satirVar "$IS/ro.out" "RAPOR odak|$1"; }
# urunGir BARKOD AD FİYAT: a new product typed into LUMBRA's product dialog and saved with Enter.
urunGir() {
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+n
    roOdak fBarkod || return 1
    xdotool type --delay 20 "$1"
    xdotool key Tab Tab
    roOdak fAd || return 1
    xdotool type --delay 20 "$2"
    xdotool key Tab
    roOdak fFiyat || return 1
    xdotool type --delay 20 "$3"
    xdotool key Return
}
if [ -n "$RO_HAZIR" ] && ac ro "salt okunur klasör" "${KULLANICI[@]}" env HOME="$ROEV" XDG_DATA_HOME="$ROEV/.local/share" \
    XDG_CONFIG_HOME="$ROEV/.config" XDG_CACHE_HOME="$ROEV/.cache" XDG_RUNTIME_DIR="$RO/run" TMPDIR="$RO/tmp" \
    "$YAPI/tests/gtk-deneme" izle lumbra "$RO/izle-lumbra.js"; then
    if ro hazir && ro 'tablo|Süt 1 lt'; then
        kontrol "salt okunur klasör: açılışta hata notu yok" roIlkNot
        urunGir 8690000000012 'Ayran 1 lt' 15,50
        kontrol "salt okunur klasör: sayfa kalıcı hata notunu gösterir" \
            ro 'not|Kaydedilemedi: disk dolu ya da klasör salt okunur. Değişiklikleriniz bu pencerede duruyor.'
        kontrol "salt okunur klasör: yeni ürün pencerede durur" ro 'tablo|Ayran 1 lt,Süt 1 lt'
        kontrol "salt okunur klasör: 'Ürün eklendi' denmez" eval '! grep -q "^RAPOR bildirim|Ürün eklendi" "$IS/ro.out"'
        kontrol "salt okunur klasör: diskteki belge değişmedi" eval '[ "$(sha256sum <"$ROVERI/urunler.json")" = "$ONCEKI_OZET" ]'
        kontrol "salt okunur klasör: klasörde yeni dosya yok" eval '[ "$(ls -A "$ROVERI" | tr "\n" " ")" = "urunler.json wv2 " ]'
        # Writable again: the next change stores what the window kept, and the notice goes.
        if [ ${#KULLANICI[@]} -gt 0 ]; then chown 65534:65534 "$ROVERI" "$ROVERI/urunler.json"; fi
        chmod 755 "$ROVERI"
        chmod 644 "$ROVERI/urunler.json"
        RO_BAS=$(($(wc -l <"$IS/ro.out") + 1))
        urunGir 8690000000029 'Kefir 1 lt' 32
        kontrol "salt okunur klasör: yazılabilince hata notu kalkar" ro 'not-yok'
        kaydedildi() {
            jsonDogru "$ROVERI/urunler.json" \
                'j.map(u => u.ad).sort().join() === "Ayran 1 lt,Kefir 1 lt,Süt 1 lt" && j.find(u => u.ad === "Ayran 1 lt").fiyat === 15.5'
        }
        kontrol "salt okunur klasör: pencerede duran ürün de kaydedilir" bekleKosul 30 kaydedildi
        kaydedildi || sed 's/^/    urunler.json: /' "$ROVERI/urunler.json"
    else
        kaldi "salt okunur klasör: sayfa hazır olmadı"
        sed 's/^/    | /' "$IS/ro.err" | tail -5
    fi
    kapatBitir "salt okunur klasör"
fi
# The page's helper processes may still be leaving files in its cache for a moment.
roSil() {
    chmod -R u+w "$RO" 2>/dev/null
    rm -rf "$RO" 2>/dev/null
    [ ! -e "$RO" ]
}
bekleKosul 10 roSil
RO=""

# ---- 8d. LUMBRA: a printer offset typed in Turkish notation is stored as that number ------------
# The watcher opens the print section and gives the field the focus; the keys come from xdotool,
# through the real window's input, and Tab ends the entry. "1,5" has to reach the settings document
# as 1.5, not as 15 (clamped to 10) and not as 0 with the field reset.
rm -f "$VERI"/etiket-ayar.json*
cat >"$IS/izle-ayar.js" <<'JS'
window.addEventListener('load', function () {
  var hazir = false, verildi = false, odak = null;
  setInterval(function () {
    if (!hazir && document.documentElement.dataset.hazir === '1') { hazir = true; rapor('hazir'); }
    if (!hazir) return;
    // The printer fields are on the print section, opened as its tab would; the focus is given
    // until it holds, as the window may take the keyboard only after the page was ready.
    var a = document.getElementById('kalX');
    if (!verildi) {
      if (document.getElementById('yazdir').hidden) document.querySelector('.gez[data-bolum="yazdir"]').click();
      a.scrollIntoView();
      a.focus();
      a.select();
      verildi = document.activeElement === a;
    }
    var o = document.activeElement ? document.activeElement.id : '';
    if (o !== odak) { odak = o; rapor('odak|' + o); }
  }, 50);
});
JS
baslat izleAyar "$YAPI/tests/gtk-deneme" izle lumbra "$IS/izle-ayar.js"
P=$SON
if W=$(pencereBul "$P") && satirBekle "$IS/izleAyar.out" 'RAPOR hazir' &&
    { xdotool windowactivate --sync "$W" >/dev/null 2>&1; true; } && satirBekle "$IS/izleAyar.out" 'RAPOR odak|kalX'; then
    xdotool type --delay 40 '1,5'
    xdotool key Tab
    kaymaKayitli() { jsonDogru "$VERI/etiket-ayar.json" 'Object.values(j.kal).map(k => k.x).join() === "1.5"'; }
    kontrol "LUMBRA: yazıcı kaydırmasına yazılan \"1,5\" ayarlara 1.5 olarak kaydedilir" bekleKosul 30 kaymaKayitli
    kaymaKayitli || { sed 's/^/    etiket-ayar.json: /' "$VERI/etiket-ayar.json" 2>/dev/null; echo; }
    kapatBitir "LUMBRA (yazıcı kaydırması)"
else
    kaldi "LUMBRA (yazıcı kaydırması): pencere ya da sayfa hazır olmadı"
    sed 's/^/    | /' "$IS/izleAyar.err" | tail -5
    bitir "$P"
fi
rm -f "$VERI"/etiket-ayar.json*

# ---- 9. --kaldir removes the suite and says so ---------------------------------------------------
if ac kaldir "kaldır" "$YAPI/tevako" --kaldir; then
    kontrol "kaldır: Türkçe bilgi kutusu açılır" baslikBekle "$W" 'TEVAKO Masaüstü'
    import -window "$W" "$ART/kaldir.png" 2>/dev/null
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key Return
    kontrol "kaldır: kutu kapanınca program biter" bitisBekle "$P"
    bitir "$P"
fi

echo "$GECEN passed, $KALAN failed"
[ "$KALAN" -eq 0 ]
