#!/usr/bin/env bash
# Windows end-to-end tier: the real TEVAKO.exe / SALTOR.exe under Wine, with the test browser
# runtime (tests/win/calisma: a WebView2Loader.dll that logs every call and plays a scenario) and
# the recording doubles of rundll32 and explorer where Windows keeps the real ones (the prefix's
# system and Windows folders). Copies planted next to each executable, where a search by bare name
# would look first, record into the case folder if they ever run: no case may see that. Builds
# nothing.
#
#   tests/win/e2e.sh <windows build folder> [<build folder carrying Microsoft's loader>]
#
# The second folder (a configure of the Windows preset with TK_WEBVIEW2_LOADER set, only its
# executables built) runs the carried-loader cases once more with Microsoft's file.
#
# Prints one line per case ("ok …" / "HATA …" with the reasons) and last "N passed, N failed";
# the exit status is non-zero when a case failed. Each case's folder (executable, scenario, call
# log, stderr, records) stays under <build>/e2e-is for reading after a failure.
set -uo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "kullanım: $0 <windows yapı klasörü>" >&2
  exit 2
fi
derleme=$(cd "$1" && pwd)
microsoftYapi=""
if [ -n "${2:-}" ] && [ -f "$2/TEVAKO.exe" ]; then microsoftYapi=$(cd "$2" && pwd); fi
kok=$(cd "$(dirname "$0")/../.." && pwd)

# One X server for the whole run, big enough for the 1440 × 900 windows.
if [ -z "${TK_E2E_IC:-}" ]; then
  export TK_E2E_IC=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$derleme" ${microsoftYapi:+"$microsoftYapi"}
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8  # Wine reads the arguments (Turkish captions) in this locale

calisma="$derleme/tests/win/calisma"
is="$derleme/e2e-is"
rm -rf "$is"
mkdir -p "$is"

gecen=0
kalan=0
sebepler=()
kaldi() { sebepler+=("$*"); }
# Closes a case: "ok name" or "HATA name: reasons".
bitir() {
  if [ -n "${d:-}" ] && [ -f "$d/explorer.kayit" ]; then
    kaldi "exe'nin yanına konan sahte rundll32/explorer çalıştı: $(tr '\n' ' ' <"$d/explorer.kayit")"
    rm -f "$d/explorer.kayit"
  fi
  if [ ${#sebepler[@]} -eq 0 ]; then
    echo "ok    $1"
    gecen=$((gecen + 1))
  else
    echo "HATA  $1"
    printf '        - %s\n' "${sebepler[@]}"
    kalan=$((kalan + 1))
  fi
  sebepler=()
}

eksik=()
for f in TEVAKO.exe SALTOR.exe KORAVI.exe tests/rundll32.exe tests/explorer.exe tests/win/calisma/WebView2Loader.dll \
         tests/win/calisma/kutu-bul.exe tests/win/calisma/istemci/EmbeddedBrowserWebView.dll; do
  [ -f "$derleme/$f" ] || eksik+=("$f")
done
if [ ${#eksik[@]} -gt 0 ]; then
  echo "HATA  hazırlık: yapıda eksik: ${eksik[*]}"
  echo "0 passed, 1 failed"
  exit 1
fi

# ---- Prefix -------------------------------------------------------------------------------
# shellcheck source=tools/wine-onek.sh
. "$kok/tools/wine-onek.sh"
wineOnekHazirla "$derleme/e2e-onek" "$derleme/tests"
wineserver -p 30 2>/dev/null || true  # one server for all cases; ended at the end
trap 'wineserver -k 2>/dev/null || true' EXIT

yerel=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
yerelU=$(winepath -u "$yerel" 2>/dev/null | tr -d '\r')
veri="$yerelU/TEVAKO/Veri"
if [ -z "$yerel" ] || [ "$veri" = /TEVAKO/Veri ]; then
  echo "HATA  hazırlık: Wine önekinde LOCALAPPDATA bulunamadı"
  echo "0 passed, 1 failed"
  exit 1
fi
# Every run starts from an empty data folder (layouts of an earlier run would be restored).
rm -rf "$veri"
istemci='HKCU\Software\Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}'
wine reg delete "$istemci" /f >/dev/null 2>&1 || true

indirme=$(sed -n 's/^TK_INDIRME_ADRESI:[A-Z]*=//p' "$derleme/CMakeCache.txt")
alan=$(sed -n 's/^TK_SATICI_ALANI:[A-Z]*=//p' "$derleme/CMakeCache.txt")
eksikMesaji="Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.

Windows 10/11'de genellikle kuruludur. Kurmak için:
$indirme"
pencereMesaji="Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:
$indirme"

wyol() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

# ---- Case helpers -------------------------------------------------------------------------
# hazirla NAME EXE [bellek]: a fresh folder with the executable, the planted doubles and (unless
# "bellek") the test runtime; the scenario is read from stdin.
hazirla() {
  d="$is/$1"
  mkdir -p "$d"
  cp "$derleme/$2" "$d/"
  # Planted doubles: the explorer stand-in under both names records explorer.kayit here if run.
  cp "$derleme/tests/explorer.exe" "$d/rundll32.exe"
  cp "$derleme/tests/explorer.exe" "$d/explorer.exe"
  [ "${3:-}" = bellek ] || cp "$calisma/WebView2Loader.dll" "$d/"
  cat >"$d/wv2-senaryo.txt"
  kayit="$d/wv2-kayit.txt"
  : >"$kayit"
}

# calistir SECONDS EXE ARGS… in the case folder $d, in the background; bekle waits for it and
# leaves the exit code in $kod.
calistir() {
  local t=$1 exe=$2
  shift 2
  (cd "$d" && TK_RUNDLL32_KAYIT="$(wyol "$d/rundll32.kayit")" timeout -k 5 "$t" wine "./$exe" "$@" \
    >"$d/cikti.txt" 2>"$d/hata.txt")
  echo $? >"$d/kod"
  sed -i 's/\r$//' "$d/hata.txt"  # the C runtime writes text mode: CR LF
}
baslat() { calistir "$@" & pid=$!; }
bekle() {
  wait "$pid"
  kod=$(cat "$d/kod")
  [ "$kod" = 124 ] || [ "$kod" = 137 ] && kaldi "program süre sınırında bitmedi (zaman aşımı)"
}
# kutu CAPTION FILE SECONDS [BUTTON ID]: finds the message box, records its text and presses
# the button (OK when none is named).
kutu() {  # CAPTION FILE SECONDS [BUTTON ID]
  (cd "$d" && timeout -k 5 $(($3 + 10)) wine "$calisma/kutu-bul.exe" "$1" "$(wyol "$2")" "$3" ${4:+"$4"} >/dev/null 2>&1)
}

# The doubles are started without waiting: give a record a few seconds to appear.
kayitBekle() {  # FILE TEXT
  for _ in $(seq 1 50); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
var() { grep -qxF -- "$1" "$2" 2>/dev/null || kaldi "${3:-$(basename "$2")} içinde yok: $1"; }
yok() { ! grep -qF -- "$1" "$2" 2>/dev/null || kaldi "${3:-$(basename "$2")} içinde olmamalı: $1"; }
icerir() { grep -qF -- "$1" "$2" 2>/dev/null || kaldi "${3:-$(basename "$2")} içinde geçmiyor: $1"; }
esit() { [ "$1" = "$2" ] || kaldi "$3: beklenen «$2», gelen «$1»"; }
# sirali FILE LINE…: the lines occur in this order (other lines may lie between them).
sirali() {
  local f=$1
  shift
  local n=0 satir
  for satir in "$@"; do
    local m
    m=$(grep -nxF -- "$satir" "$f" | cut -d: -f1 | awk -v n="$n" '$1 > n { print; exit }')
    if [ -z "$m" ]; then
      kaldi "sıra bozuk ya da satır yok ($(basename "$f")): $satir"
      return
    fi
    n=$m
  done
}
ilkDurum() { grep -m1 '^# durum ilk ' "$kayit" | sed -n 's/.* yerlesim=\([^ ]*\).*/\1/p'; }
kodSifir() { esit "$kod" 0 "çıkış kodu"; }
# ortalandi "show,L,T,R,B" WIDTH HEIGHT WHAT: the normal rectangle is centred on the 1920 × 1080
# screen and at least as large as asked (the frame may or may not be counted in).
ortalandi() {
  local g="$1"
  IFS=, read -r _ l t r b <<<"$g"
  [ $((r - l)) -ge "$2" ] && [ $((b - t)) -ge "$3" ] && [ $((l + r - 1920)) -ge -1 ] &&
    [ $((l + r - 1920)) -le 1 ] && [ $((t + b - 1080)) -ge -1 ] && [ $((t + b - 1080)) -le 1 ] ||
    kaldi "$4 yaklaşık ${2}×$3 ortalanmış açılmadı: $g"
}

# ---- Runtime missing --------------------------------------------------------------------------
for exe in TEVAKO.exe SALTOR.exe; do
  hazirla "eksik-${exe%.exe}" "$exe" <<<"surum-hresult 0x80070002"
  # Even "--kaldir" needs the runtime: no argument is looked at on this road.
  baslat 60 "$exe" --kaldir
  kutu "TEVAKO Masaüstü" "$d/kutu.txt" 30 || kaldi "\"TEVAKO Masaüstü\" başlıklı ileti kutusu görünmedi"
  bekle
  kodSifir
  [ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "$eksikMesaji" "kutu metni"
  kayitBekle "$d/rundll32.kayit" "$indirme"
  icerir "url.dll,FileProtocolHandler" "$d/rundll32.kayit" "rundll32 kaydı"
  icerir "$indirme" "$d/rundll32.kayit" "rundll32 kaydı"
  var "GetAvailableCoreWebView2BrowserVersionString klasor=(null)" "$kayit"
  yok "CreateCoreWebView2EnvironmentWithOptions" "$kayit"
  yok "SetCurrentProcessExplicitAppUserModelID" "$kayit"
  [ -f "$d/kutu.txt" ] && grep -q kaldırıldı "$d/kutu.txt" && kaldi "çalışma zamanı yokken kaldırma çalıştı"
  bitir "çalışma zamanı yok ($exe --kaldir): ileti kutusu, indirme sayfası rundll32 ile, çıkış 0"
done

# ---- Roads ----------------------------------------------------------------------------------
# The single-app build started from outside its install folder offers to install; "No" opens the
# application once, here, under its own identity, and writes nothing.
hazirla saltor-hayir SALTOR.exe <<<"kapat 800"
rm -rf "$yerelU/Programs/TEVAKO-saltor"
baslat 60 SALTOR.exe
kutu "SALTOR Filo Kurulum" "$d/kutu.txt" 30 7 || kaldi "\"SALTOR Filo Kurulum\" sorusu görünmedi (ya da Hayır düğmesi yok)"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "SALTOR Filo — Araç, yakıt, bakım ve sürücü takibi

Program bu bilgisayara kurulsun mu?

• Başlat menüsü › TEVAKO klasörüne ve masaüstüne kısayol eklenir
• Yönetici izni gerekmez
• Denetim Masası › Programlar'dan kaldırılabilir

Hayır derseniz program kurulmadan bir kez açılır." "soru metni"
var "SetCurrentProcessExplicitAppUserModelID TEVAKO.saltor" "$kayit"
var "Navigate https://saltor.$alan/" "$kayit"
grep -q '^# durum ilk baslik=SALTOR Filo gorunur=1 ' "$kayit" || kaldi "pencere başlığı SALTOR Filo değil: $(grep -m1 '^# durum ilk' "$kayit")"
[ -e "$yerelU/Programs/TEVAKO-saltor" ] && kaldi "Hayır yanıtından sonra kurulum klasörü oluştu"
bitir "SALTOR.exe kurulmamışken: kurulum sorusu, Hayır → pencere burada açılır (AppUserModelID TEVAKO.saltor)"

rm -f "$veri/pencere-kuvra.json"
hazirla kuvra TEVAKO.exe <<<"kapat 800"
baslat 60 TEVAKO.exe --UYGULAMA KUVRA
bekle
kodSifir
var "Navigate https://kuvra.$alan/" "$kayit"
# The identity is set before the browser starts (Wine cannot give it back; the test runtime
# records the call itself).
k=$(grep -nxF "SetCurrentProcessExplicitAppUserModelID TEVAKO.Masaustu.kuvra" "$kayit" | head -1 | cut -d: -f1)
o=$(grep -n '^CreateCoreWebView2EnvironmentWithOptions ' "$kayit" | head -1 | cut -d: -f1)
if [ -z "$k" ]; then
  kaldi "AppUserModelID TEVAKO.Masaustu.kuvra atanmadı: $(grep -m1 SetCurrentProcessExplicit "$kayit")"
elif [ -z "$o" ] || [ "$k" -gt "$o" ]; then
  kaldi "AppUserModelID tarayıcı ortamından önce atanmadı"
fi
# Scripts for every document come before the first navigation: the bridge, the nine shell
# bindings in their order, the offline page's retry (answering only the shell's own page), then
# the shell page script.
betikler=$(awk '/^Navigate /{ exit } /^AddScriptToExecuteOnDocumentCreated /{
    if ($0 ~ /window\.external=\{invoke:/) print "kopru";
    else if (match($0, /var name = "[A-Za-z]+"/)) print substr($0, RSTART + 12, RLENGTH - 13);
    else print "diger" }' "$kayit" | tr '\n' ' ')
esit "$betikler" "kopru tkDisAc tkBaslik tkTamEkran kuvraTamEkran kuvraTamEkranMi tkKucult kuvraKucult kuvraTema kuvraSurum tkYenidenDene diger " \
  "gezinmeden önce eklenen betikler"
grep -qE '^put_Bounds 0 0 [1-9][0-9]* [1-9][0-9]*$' "$kayit" || kaldi "tarayıcıya pencere boyu verilmedi (put_Bounds)"
# The window is shown, titled with the application's name, before the browser is embedded.
grep -q '^# durum ilk baslik=KUVRA gorunur=1 ' "$kayit" || kaldi "tarayıcı gömülürken pencere görünür ve KUVRA başlıklı değil: $(grep -m1 '^# durum ilk' "$kayit")"
yok "Uygulanmadi" "$kayit"
ortalandi "$(ilkDurum)" 1440 900 "KUVRA (büyütülmeden önceki dikdörtgen)"
bitir "--UYGULAMA KUVRA: KUVRA'nın adresi, AppUserModelID TEVAKO.Masaustu.kuvra, betikler gezinmeden önce"

rm -f "$veri/pencere-baslatici.json"
hazirla baslatici TEVAKO.exe <<<"kapat 800"
baslat 60 TEVAKO.exe --uygulama bilinmeyen
bekle
kodSifir
var "SetCurrentProcessExplicitAppUserModelID TEVAKO.Masaustu" "$kayit"
icerir "NavigateToString <!DOCTYPE html>" "$kayit"
icerir "<title>TEVAKO Masaüstü</title>" "$kayit.sayfa.html" "başlatıcı sayfası"
yok "Navigate http" "$kayit"
# Without a saved layout the launcher opens as a normal (not maximised) window.
grep -qE '^# durum ilk baslik=TEVAKO Masaüstü gorunur=1 simge=0 yerlesim=1,' "$kayit" ||
  kaldi "başlatıcı normal bir \"TEVAKO Masaüstü\" penceresi olarak açılmadı: $(grep -m1 '^# durum ilk' "$kayit")"
ortalandi "$(ilkDurum)" 1080 720 "başlatıcı"
bitir "--uygulama bilinmeyen: başlatıcı (sayfa dizgiden, AppUserModelID TEVAKO.Masaustu)"

# Launcher bindings answer only the launcher's own page (loaded from a string). From it: the
# install status, and an application started as a process of its own (the child loads the same
# test runtime and plays the same scenario, so it closes itself too).
rm -rf "$yerelU/Programs/TEVAKO"
hazirla baslatici-baglamalar TEVAKO.exe <<'EOF'
mesaj 300 {"id":1,"method":"tkDurum","params":[]}
mesaj 450 {"id":2,"method":"tkUygulamaAc","params":["kuvra"]}
kapat 2500
EOF
baslat 60 TEVAKO.exe
bekle
kodSifir
klasorJson=$(printf '%s' "$yerel\Programs\TEVAKO" | sed 's/\\/\\\\/g')
var "ExecuteScript window._rpc[1].resolve({\"klasor\":\"$klasorJson\",\"kurulu\":false,\"surum\":\"1.1.0\"}); window._rpc[1] = undefined" "$kayit"
var "ExecuteScript window._rpc[2].resolve(null); window._rpc[2] = undefined" "$kayit"
kayitBekle "$kayit" "SetCurrentProcessExplicitAppUserModelID TEVAKO.Masaustu.kuvra" ||
  kaldi "tkUygulamaAc yeni bir KUVRA süreci başlatmadı"
kayitBekle "$kayit" "Navigate https://kuvra.$alan/" || kaldi "başlatılan süreç KUVRA'ya gitmedi"
for _ in $(seq 1 100); do [ "$(grep -c '^# kapat' "$kayit")" -ge 2 ] && break; sleep 0.2; done
bitir "başlatıcı bağlamaları kendi sayfasından: tkDurum, tkUygulamaAc yeni süreçte KUVRA'yı açar"

# After the page has gone to another address, the same calls are refused and start nothing.
hazirla baslatici-yabanci TEVAKO.exe <<'EOF'
git 300 https://yabanci.ornek/
mesaj 600 {"id":1,"method":"tkUygulamaAc","params":["kuvra"]}
mesaj 750 {"id":2,"method":"tkDurum","params":[]}
mesaj 900 {"id":3,"method":"tkKur","params":[["kuvra"]]}
mesaj 1050 {"id":4,"method":"kuvraSurum","params":[]}
kapat 2500
EOF
baslat 60 TEVAKO.exe
bekle
kodSifir
for i in 1 2 3; do
  grep -q "^ExecuteScript window._rpc\[$i\].reject(" "$kayit" ||
    kaldi "yabancı sayfadan çağrı $i reddedilmedi: $(grep -m1 "^ExecuteScript window._rpc\[$i\]" "$kayit")"
done
var 'ExecuteScript window._rpc[4].resolve("TEVAKO Masaüstü 1.1.0"); window._rpc[4] = undefined' "$kayit"
sleep 2
yok "TEVAKO.Masaustu.kuvra" "$kayit"
[ -e "$yerelU/Programs/TEVAKO" ] && kaldi "yabancı sayfanın tkKur çağrısı kurulum yaptı"
bitir "başlatıcı bağlamaları yabancı sayfaya kapalı (kabuk bağlamaları açık)"

# ---- A cloud window whose page cannot be opened ------------------------------------------------
# The page goes to an address of its app by itself and that navigation fails with a WebErrorStatus:
# each class shows the shell's own page with its reason, a cancelled navigation shows nothing. The
# page's retry (from the shell's own document) navigates to the address that failed, not to the
# app's start address.
hedef="https://kuvra.$alan/faturalar?ay=3"
for s in "13|ag" "11|ag" "12|sunucu" "7|sunucu" "10|sunucu" "16|sunucu" "2|sertifika" "5|sertifika" "14|iptal"; do
  durum=${s%%|*} neden=${s#*|}
  hazirla "cevrimdisi-$durum" TEVAKO.exe <<EOF
git-hata 300 $durum $hedef
mesaj 1200 {"id":1,"method":"tkYenidenDene","params":[]}
kapat 2500
EOF
  baslat 60 TEVAKO.exe --uygulama kuvra
  bekle
  kodSifir
  if [ "$neden" = iptal ]; then
    yok "NavigateToString" "$kayit"
    yok "Navigate $hedef" "$kayit"
    grep -q '^ExecuteScript window._rpc\[1\].reject(' "$kayit" || kaldi "uygulamanın sayfası yeniden denemeyi çağırabildi"
    bitir "çevrimdışı: iptal edilen gezinme (durum 14) sayfayı göstermez"
  else
    esit "$(grep -c '^NavigateToString <!DOCTYPE html>' "$kayit")" 1 "kabuğun sayfası bir kez"
    icerir '"neden":"'"$neden"'"' "$kayit.sayfa.html" "çevrimdışı sayfası"
    icerir '"ad":"KUVRA"' "$kayit.sayfa.html" "çevrimdışı sayfası"
    icerir '"adres":"'"$hedef"'"' "$kayit.sayfa.html" "çevrimdışı sayfası"
    var 'ExecuteScript window._rpc[1].resolve(null); window._rpc[1] = undefined' "$kayit"
    sirali "$kayit" "# sayfa git-hata $durum $hedef" "Navigate $hedef"
    bitir "çevrimdışı: durum $durum kabuğun sayfasını gösterir ($neden), yeniden deneme başarısız adrese gider"
  fi
done

# Suite uninstall: "--uygulama" followed by "--kaldir" is the uninstall ("--kaldir" is no app key,
# so it is looked at next as an option). No browser starts, and the user's data stay.
mkdir -p "$veri"
printf '[1,200,150,1300,950]' >"$veri/pencere-kuvra.json"
hazirla kaldir TEVAKO.exe </dev/null
baslat 60 TEVAKO.exe --uygulama --KALDIR
kutu "TEVAKO Masaüstü" "$d/kutu.txt" 60 || kaldi "\"TEVAKO Masaüstü\" başlıklı kaldırma iletisi görünmedi"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "TEVAKO Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden devam edersiniz." "kutu metni"
yok "CreateCoreWebView2EnvironmentWithOptions" "$kayit"
[ -f "$veri/pencere-kuvra.json" ] || kaldi "kaldırma veri klasörüne dokundu (pencere-kuvra.json yok)"
bitir "--uygulama --KALDIR: paket kaldırılır, veri klasörü kalır"

# ---- Browser settings, data folder, environment ---------------------------------------------
ayarSatirlari() {
  grep -E '^put_(AreDefaultContextMenusEnabled|AreDevToolsEnabled|IsStatusBarEnabled|IsZoomControlEnabled|AreBrowserAcceleratorKeysEnabled|IsSwipeNavigationEnabled) ' "$kayit" | tr '\n' ';'
}
for s in "99.0.1150.36|put_AreDefaultContextMenusEnabled 1;put_AreDevToolsEnabled 0;put_IsStatusBarEnabled 0;put_IsZoomControlEnabled 0;" \
         "100.0.1185.29|put_AreDefaultContextMenusEnabled 1;put_AreDevToolsEnabled 0;put_IsStatusBarEnabled 0;put_IsZoomControlEnabled 0;put_AreBrowserAcceleratorKeysEnabled 0;put_IsSwipeNavigationEnabled 0;"; do
  surum=${s%%|*}
  hazirla "ayar-$surum" TEVAKO.exe <<EOF
surum $surum
kapat 500
EOF
  baslat 60 TEVAKO.exe --uygulama kuvra
  bekle
  kodSifir
  esit "$(ayarSatirlari)" "${s#*|}" "ayar çağrıları ($surum)"
  icerir 'veri=C:\' "$kayit"
  grep -qE '^CreateCoreWebView2EnvironmentWithOptions klasor=\(null\) veri=.*\\TEVAKO\\Veri\\wv2 secenek=' "$kayit" ||
    kaldi "kullanıcı verisi klasörü \\TEVAKO\\Veri\\wv2 ile bitmiyor: $(grep -m1 '^CreateCoreWebView2Env' "$kayit")"
  var "# ortam WEBVIEW2_DEFAULT_BACKGROUND_COLOR=FF0B1120" "$kayit"
  var "# ortam WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS=--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required" "$kayit"
  yok "YANLIS-IPLIK" "$kayit"
  yok "# daire" "$kayit"
  bitir "ayarlar sırayla, çalışma zamanı $surum; veri klasörü ve ortam değişkenleri"
done

# A runtime of version 100 whose settings object does not offer the newer interfaces: the two
# lock-down settings are skipped and the window opens all the same.
hazirla ayar-arayuzsuz TEVAKO.exe <<'EOF'
surum 100.0.1185.29
ayar3-yok
ayar6-yok
kapat 500
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
esit "$(ayarSatirlari)" "put_AreDefaultContextMenusEnabled 1;put_AreDevToolsEnabled 0;put_IsStatusBarEnabled 0;put_IsZoomControlEnabled 0;" \
  "ayar çağrıları (Settings3/6 yok)"
var "QueryInterface Settings3" "$kayit"
var "Navigate https://kuvra.$alan/" "$kayit"
yok "Uygulanmadi" "$kayit"
bitir "Settings3/Settings6 sunmayan çalışma zamanında pencere yine açılır"

# ---- Bindings on the wire -------------------------------------------------------------------
hazirla baglamalar TEVAKO.exe <<'EOF'
mesaj 300 {"id":1,"method":"tkDisAc","params":["https://ornek.com.tr/yol?a=1&b=2"]}
mesaj 450 {"id":2,"method":"tkBaslik","params":["  Fatura Listesi  "]}
mesaj 600 {"id":3,"method":"tkTamEkran","params":[]}
durum 900 tam
mesaj 1000 {"id":4,"method":"kuvraTamEkranMi","params":[]}
mesaj 1150 {"id":5,"method":"kuvraTamEkran","params":[]}
mesaj 1300 {"id":6,"method":"kuvraTema","params":[true,"koyu"]}
mesaj 1450 {"id":7,"method":"kuvraSurum","params":[]}
mesaj 1600 {"id":8,"method":"kuvraTema","params":[true]}
mesaj 1750 {"id":9.5,"method":"kuvraSurum","params":[]}
mesaj-ham 1900 {"id":10,"method":"kuvraSurum","params":[]}
mesaj 2050 {"id":11,"method":"tkDisAc","params":["javascript:alert(1)"]}
izin 2200 6 https://kuvra.tevako.com.tr/
izin 2350 2 https://kuvra.tevako.com.tr/
izin 2420 6 https://yabanci.ornek/
durum 2500 once
mesaj 2600 {"id":12,"method":"tkKucult","params":[]}
durum 2900 kucuk
mesaj 3000 {"id":13,"method":"kuvraKucult","params":[]}
kapat 3400
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
yanit() { var "ExecuteScript window._rpc[$1].$2; window._rpc[$1] = undefined" "$kayit"; }
yanit 1 "resolve(null)"
yanit 2 "resolve(null)"
yanit 3 "resolve(true)"
yanit 4 "resolve(true)"
yanit 5 "resolve(false)"
yanit 6 "resolve(null)"
yanit 7 'resolve("TEVAKO Masaüstü 1.1.0")'
yanit 8 'reject("function arguments mismatch")'
yanit 11 "resolve(null)"
yanit 12 "resolve(null)"
yanit 13 "resolve(null)"
yok "window._rpc[9" "$kayit"
yok "window._rpc[10]" "$kayit"
[ "$(grep -c 'invalid RPC message' "$d/hata.txt")" = 2 ] ||
  kaldi "stderr'de iki \"invalid RPC message\" satırı yok (bozuk ve dizgi olmayan ileti): $(grep -c 'invalid RPC message' "$d/hata.txt")"
grep -qE '^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} invalid RPC message: ' "$d/hata.txt" ||
  kaldi "günlük satırı tarih ve saatle başlamıyor: $(grep -m1 'invalid RPC' "$d/hata.txt")"
# Every string message comes back to the page; the non-string one as the empty text.
while IFS= read -r satir; do
  case "$satir" in
    "mesaj "*) m=${satir#mesaj }; var "PostWebMessageAsString ${m#* }" "$kayit" ;;
  esac
done <"$d/wv2-senaryo.txt"
var "PostWebMessageAsString " "$kayit"
[ "$(grep -c '^PostWebMessageAsString' "$kayit")" = 13 ] || kaldi "geri gönderilen ileti sayısı 13 değil: $(grep -c '^PostWebMessageAsString' "$kayit")"
# Clipboard reading is granted to the vendor's pages only; everything else gets the default.
sirali "$kayit" "# sayfa izin 6 https://kuvra.tevako.com.tr/" "put_State 1" "# sayfa izin 2 https://kuvra.tevako.com.tr/" \
  "put_State 0" "# sayfa izin 6 https://yabanci.ornek/" "put_State 0"
kayitBekle "$d/rundll32.kayit" "https://ornek.com.tr/yol?a=1&b=2"
icerir "url.dll,FileProtocolHandler" "$d/rundll32.kayit" "rundll32 kaydı"
icerir "https://ornek.com.tr/yol?a=1&b=2" "$d/rundll32.kayit" "rundll32 kaydı"
[ "$(grep -c FileProtocolHandler "$d/rundll32.kayit" 2>/dev/null)" = 1 ] || kaldi "rundll32 bir kez başlamalıydı (javascript: adresi açılmaz)"
grep -q '^# durum tam .* cerceve=0' "$kayit" || kaldi "tam ekranda pencere çerçevesiz değil: $(grep -m1 '^# durum tam' "$kayit")"
icerir "baslik=Fatura Listesi — KUVRA " "$kayit" "pencere başlığı"
grep -q '^# durum once .* simge=0' "$kayit" || kaldi "küçültmeden önce pencere zaten simge"
grep -q '^# durum kucuk .* simge=1' "$kayit" || kaldi "tkKucult pencereyi küçültmedi: $(grep -m1 '^# durum kucuk' "$kayit")"
yok "YANLIS-IPLIK" "$kayit"
bitir "dokuz kabuk bağlaması, yanıt betikleri, bozuk ileti, geri gönderim, izinler"

# ---- The kiosk's change mark on the wire -----------------------------------------------------
# KORAVI watches the product list through tkVeriImza: "" while there is no document, then a mark
# that changes with every stored write (size, write time and the file's identity), "" for a name
# the store refuses. Asked from the kiosk's own window, as its page does every second.
rm -f "$veri/urunler.json" "$veri/urunler.json.bak"
hazirla koravi-imza KORAVI.exe <<'EOF'
mesaj 400 {"id":1,"method":"tkVeriImza","params":["urunler"]}
mesaj 550 {"id":2,"method":"tkVeriYaz","params":["urunler","[{\"ad\":\"Sut\",\"fiyat\":24.5}]"]}
mesaj 700 {"id":3,"method":"tkVeriImza","params":["urunler"]}
mesaj 850 {"id":4,"method":"tkVeriYaz","params":["urunler","[{\"ad\":\"Sut\",\"fiyat\":55}]"]}
mesaj 1000 {"id":5,"method":"tkVeriImza","params":["urunler"]}
mesaj 1150 {"id":6,"method":"tkVeriImza","params":["../urunler"]}
mesaj 1300 {"id":7,"method":"tkVeriImza","params":[]}
kapat 1600
EOF
rm -rf "$yerelU/Programs/TEVAKO-koravi"
baslat 60 KORAVI.exe
kutu "KORAVI Kiosk Kurulum" "$d/kutu.txt" 30 7 || kaldi "\"KORAVI Kiosk Kurulum\" sorusu görünmedi (ya da Hayır düğmesi yok)"
bekle
kodSifir
yanit 1 'resolve("")'
yanit 2 "resolve(true)"
yanit 4 "resolve(true)"
yanit 6 'resolve("")'
yanit 7 'reject("function arguments mismatch")'
imzaYaniti() { sed -n "s/^ExecuteScript window\._rpc\[$1\]\.resolve(\"\([^\"]*\)\"); window\._rpc\[$1\] = undefined$/\1/p" "$kayit" | head -1; }
i3=$(imzaYaniti 3)
i5=$(imzaYaniti 5)
# The stored texts are 27 and 25 bytes.
[[ "$i3" =~ ^27:-?[0-9]+:.+$ ]] || kaldi "ilk yazımdan sonraki işaret boy:zaman:kimlik değil: «$i3»"
[[ "$i5" =~ ^25:-?[0-9]+:.+$ ]] || kaldi "ikinci yazımdan sonraki işaret boy:zaman:kimlik değil: «$i5»"
[ -n "$i3" ] && [ "$i3" = "$i5" ] && kaldi "işaret yazımla değişmedi: «$i3»"
grep -q '"fiyat":55' "$veri/urunler.json" 2>/dev/null || kaldi "ürün listesi veri klasörüne yazılmadı"
var "SetCurrentProcessExplicitAppUserModelID TEVAKO.koravi" "$kayit"
yok "YANLIS-IPLIK" "$kayit"
bitir "KORAVI penceresinde tkVeriImza: belge yokken boş, her yazımla değişen işaret, geçersiz ad boş"

# ---- Saving only what changed, in the real window ----------------------------------------------
# A stored list of two products; the page hands over one changed product: the reply carries the
# marks (the change went into the very list whose mark the page had), the other product stays
# byte for byte. A malformed change and a text that is no JSON are refused and touch nothing.
rm -f "$veri/urunler.json" "$veri/urunler.json.bak"
hazirla koravi-parca KORAVI.exe <<'EOF'
mesaj 400 {"id":1,"method":"tkVeriYaz","params":["urunler","[{\"id\":\"a\",\"ad\":\"Sut\",\"fiyat\":24.5},{\"id\":\"b\",\"ad\":\"Un\"}]"]}
mesaj 550 {"id":2,"method":"tkVeriImza","params":["urunler"]}
mesaj 700 {"id":3,"method":"tkVeriParca","params":["urunler","[{\"id\":\"a\",\"once\":{\"id\":\"a\",\"ad\":\"Sut\",\"fiyat\":24.5},\"sonra\":{\"id\":\"a\",\"ad\":\"Sut\",\"fiyat\":26}}]"]}
mesaj 850 {"id":4,"method":"tkVeriParca","params":["urunler","[{\"id\":\"a\"}]"]}
mesaj 1000 {"id":5,"method":"tkVeriYaz","params":["urunler","[{\"id\":"]}
mesaj 1150 {"id":6,"method":"tkVeriImza","params":["urunler"]}
kapat 1500
EOF
rm -rf "$yerelU/Programs/TEVAKO-koravi"
baslat 60 KORAVI.exe
kutu "KORAVI Kiosk Kurulum" "$d/kutu.txt" 30 7 || kaldi "\"KORAVI Kiosk Kurulum\" sorusu görünmedi (ya da Hayır düğmesi yok)"
bekle
kodSifir
yanit 1 "resolve(true)"
yanit 4 'resolve("")'
yanit 5 "resolve(false)"
i2=$(imzaYaniti 2)
i6=$(imzaYaniti 6)
parca=$(sed -n 's/^ExecuteScript window\._rpc\[3\]\.resolve("\(.*\)"); window\._rpc\[3\] = undefined$/\1/p' "$kayit" | head -1)
[ "$parca" = "{\\\"imza\\\":\\\"$i6\\\",\\\"onceki\\\":\\\"$i2\\\"}" ] || kaldi "tkVeriParca yanıtı işaretleri taşımıyor: «$parca» (önce «$i2», sonra «$i6»)"
[ -n "$i2" ] && [ "$i2" != "$i6" ] || kaldi "işaretler yanlış: «$i2» «$i6»"
icerik=$(cat "$veri/urunler.json" 2>/dev/null)
[ "$icerik" = '[{"id":"a","ad":"Sut","fiyat":26},{"id":"b","ad":"Un"}]' ] || kaldi "ürün listesi: «$icerik»"
yok "YANLIS-IPLIK" "$kayit"
bitir "KORAVI penceresinde tkVeriParca: değişen ürün uygulanır, işaretler döner; bozuk değişiklik ve JSON olmayan metin reddedilir"

# ---- Layout memory --------------------------------------------------------------------------
dosya="$veri/pencere-kuvra.json"
# First start without a file: written after the first tick and not again while unchanged.
rm -rf "$veri"
hazirla yerlesim-ilk TEVAKO.exe <<<"kapat 10000"
baslat 60 TEVAKO.exe --uygulama kuvra
ilk=""
for _ in $(seq 1 150); do
  if [ -z "$ilk" ] && [ -f "$dosya" ]; then
    ilk=$(stat -c '%i %.9Y' "$dosya")
    ilkIcerik=$(cat "$dosya")
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
bekle
kodSifir
if [ -z "$ilk" ]; then
  kaldi "pencere-kuvra.json pencere açıkken yazılmadı"
else
  [[ "$ilkIcerik" =~ ^\[3,-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+\]$ ]] || kaldi "ilk yerleşim büyütülmüş beş sayı değil: $ilkIcerik"
  esit "$(stat -c '%i %.9Y' "$dosya")" "$ilk" "değişmeyen yerleşimde dosya (inode, zaman)"
fi
bitir "yerleşim dosyası ilk tıkta yazılır, değişmeyince yeniden yazılmaz"

# A window in full screen or minimised from the start is never sampled: no file after 4 seconds.
for yontem in tkTamEkran tkKucult; do
  rm -rf "$veri"
  hazirla "yerlesim-$yontem" TEVAKO.exe <<EOF
mesaj 100 {"id":1,"method":"$yontem","params":[]}
kapat 4500
EOF
  baslat 60 TEVAKO.exe --uygulama kuvra
  bekle
  kodSifir
  grep -q '^ExecuteScript window._rpc\[1\].resolve(' "$kayit" || kaldi "$yontem yanıtlanmadı"
  [ -e "$dosya" ] && kaldi "$yontem sonrası yerleşim dosyası yazıldı: $(cat "$dosya")"
  bitir "$yontem ile açılan pencerenin yerleşimi kaydedilmez"
done

# Restored, or not, at the next start: "file|restored?".
for s in "[1,200,150,1300,950]|evet" "[1,200,150,700,500]|evet" "[1,200,150,699,650]|hayir" \
         "[1,200,150,1300,499]|hayir" "[1,-6000,-5000,-4900,-4200]|hayir" "[3,100,80,1200,900]|evet"; do
  icerik=${s%|*}
  mkdir -p "$veri"
  printf '%s' "$icerik" >"$dosya"
  hazirla "yerlesim-$(printf '%s' "$icerik" | tr -c '0-9-' '_')" TEVAKO.exe <<<"kapat 3800"
  baslat 60 TEVAKO.exe --uygulama kuvra
  bekle
  kodSifir
  sayilar=$(printf '%s' "$icerik" | tr -d '[]')
  beklenen="${sayilar}"
  if [ "${s#*|}" = evet ]; then
    esit "$(ilkDurum)" "$beklenen" "açılıştaki yerleşim ($icerik geri yüklenmeliydi)"
    esit "$(cat "$dosya")" "$icerik" "kapanıştaki dosya"
  else
    [ "$(ilkDurum)" != "$beklenen" ] || kaldi "$icerik geri yüklenmemeliydi"
    [[ "$(ilkDurum)" == 3,* ]] || kaldi "geri yüklenmeyen pencere büyütülmüş açılmadı: $(ilkDurum)"
  fi
  bitir "yerleşim $icerik: geri yükleme ${s#*|}"
done

# ---- Carried loader copy --------------------------------------------------------------------
# No WebView2Loader.dll next to the executable: the carried copy is used. Each loader finds an
# installed runtime its own way, so each case seeds what the carried one reads:
# - our stand-in (default build): the EdgeUpdate Clients "pv" value; it is mapped from memory
#   and refuses to create a browser (0x80070032);
# - Microsoft's file (the build in the second folder): the ClientState value "EBWebView", a
#   folder named after the version holding EBWebView\x64\EmbeddedBrowserWebView.dll; the test's
#   stub there refuses the browser with 0x8007ABCD. Microsoft's file has static thread-local data,
#   so it is written to the user's TEVAKO\Yukleyici folder and loaded by the system from there.
durum='HKCU\Software\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}'
sahteCalisma="$is/sahte-calisma/120.0.2210.91"
mkdir -p "$sahteCalisma/EBWebView/x64"
cp "$calisma/istemci/EmbeddedBrowserWebView.dll" "$sahteCalisma/EBWebView/x64/"
kopyalar="$yerelU/TEVAKO/Yukleyici"

# tasinanDurumlar BUILD LABEL: the carried-copy cases for TEVAKO.exe of that build.
tasinanDurumlar() {
  local yapi=$1 etiket=$2 yukleyici hresult
  yukleyici=$(sed -n 's/^TK_WEBVIEW2_LOADER:[A-Z]*=//p' "$yapi/CMakeCache.txt")
  if [ -n "$yukleyici" ]; then
    wine reg add "$durum" /v EBWebView /t REG_SZ /d "$(wyol "$sahteCalisma")" /f >/dev/null 2>&1
    hresult=8007abcd
  else
    wine reg add "$istemci" /v pv /t REG_SZ /d 100.0.1185.29 /f >/dev/null 2>&1
    hresult=80070032
  fi
  rm -rf "$kopyalar"
  hazirla "tasinan-var-$etiket" TEVAKO.exe bellek </dev/null
  cp "$yapi/TEVAKO.exe" "$d/"
  baslat 60 TEVAKO.exe --uygulama kuvra
  kutu "TEVAKO" "$d/kutu.txt" 30 || kaldi "\"TEVAKO\" başlıklı pencere hatası kutusu görünmedi"
  bekle
  kodSifir
  [ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "$pencereMesaji" "kutu metni"
  grep -qE "^[0-9/]{10} [0-9:]{8} Result: $hresult\$" "$d/hata.txt" ||
    kaldi "stderr'de \"Result: $hresult\" yok: $(head -c 300 "$d/hata.txt")"
  [ -s "$kayit" ] && kaldi "diskteki test çalışma zamanı kullanılmış"
  if [ -n "$yukleyici" ]; then
    local kopya
    kopya=$(find "$kopyalar" -name WebView2Loader.dll 2>/dev/null | head -1)
    if [ -z "$kopya" ]; then
      kaldi "taşınan kopya $kopyalar altına yazılmadı"
    else
      cmp -s "$kopya" "$yukleyici" || kaldi "yazılan kopya taşınan dosyayla aynı değil: $kopya"
      esit "$(basename "$(dirname "$kopya")")" "$(sha256sum "$yukleyici" | cut -c1-64)" "kopyanın klasör adı"
    fi
    bitir "taşınan Microsoft yükleyicisi ($etiket): ClientState EBWebView ile bulunan çalışma zamanı, kullanıcı kopyasından yüklenir, pencere hatası"
  else
    [ -e "$kopyalar" ] && kaldi "bellekten eşlenen yedek yükleyici diske yazıldı: $kopyalar"
    bitir "taşınan yedek yükleyici bellekten ($etiket): kayıt defterindeki sürümü okur, pencere hatası"
  fi

  # The per-user copy cannot be written (a file stands where its folder belongs): the runtime
  # counts as missing, the clear message instead of a crash.
  if [ -n "$yukleyici" ]; then
    rm -rf "$kopyalar"
    mkdir -p "$(dirname "$kopyalar")"
    : >"$kopyalar"
    hazirla "tasinan-yazilamaz-$etiket" TEVAKO.exe bellek </dev/null
    cp "$yapi/TEVAKO.exe" "$d/"
    baslat 60 TEVAKO.exe --uygulama kuvra
    kutu "TEVAKO Masaüstü" "$d/kutu.txt" 30 || kaldi "\"TEVAKO Masaüstü\" başlıklı ileti kutusu görünmedi"
    bekle
    kodSifir
    [ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "$eksikMesaji" "kutu metni"
    rm -f "$kopyalar"
    bitir "taşınan Microsoft yükleyicisi ($etiket): kullanıcı kopyası yazılamazsa çalışma zamanı eksik iletisi"
  fi
  wine reg delete "$istemci" /f >/dev/null 2>&1
  wine reg delete "$durum" /f >/dev/null 2>&1

  for exe in TEVAKO.exe SALTOR.exe; do
    [ -f "$yapi/$exe" ] || continue
    hazirla "tasinan-yok-$etiket-${exe%.exe}" "$exe" bellek </dev/null
    cp "$yapi/$exe" "$d/"
    baslat 60 "$exe" --kaldir
    kutu "TEVAKO Masaüstü" "$d/kutu.txt" 30 || kaldi "\"TEVAKO Masaüstü\" başlıklı ileti kutusu görünmedi"
    bekle
    kodSifir
    [ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "$eksikMesaji" "kutu metni"
    kayitBekle "$d/rundll32.kayit" "$indirme"
    icerir "$indirme" "$d/rundll32.kayit" "rundll32 kaydı"
    bitir "taşınan yükleyici ($etiket, $exe): çalışma zamanı kaydı yoksa eksik iletisi ve indirme sayfası"
  done
}

tasinanDurumlar "$derleme" yedek
if [ -n "$microsoftYapi" ]; then
  tasinanDurumlar "$microsoftYapi" microsoft
else
  echo "atlandı (skipped): Microsoft'un yükleyicisini taşıyan yapı verilmedi ya da TEVAKO.exe yok"
fi

# ---- New windows, element full screen, closing, downloads -----------------------------------
# A sign-in popup (window.open with a size): a window of the shell with a browser of the same
# environment handed to the page before its deferral ends, owned by the app window, with the app's
# icon and its page's title; window.close() in it closes it. A link-like request to another site
# goes to the default browser and opens no window; a download stays with the runtime's own list.
hazirla acilir-giris TEVAKO.exe <<'EOF'
yeni-pencere 500 500x600 https://accounts.google.com/o/oauth2/auth?istemci=kuvra
acilir-durum 1300 1
acilir-kapat 1600 1
acilir-durum 2100 1
yeni-pencere 2300 - https://baska.ornek.org/yardim
indir 2500 https://kuvra.tevako.com.tr/fatura.pdf
kapat 3000
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
sirali "$kayit" "# sayfa yeni-pencere 500x600 https://accounts.google.com/o/oauth2/auth?istemci=kuvra" "GetDeferral" \
  "CreateCoreWebView2Controller acilir" "# acilir 1 denetleyici sahip-uygulama=1" "acilir1 add_WindowCloseRequested" \
  "put_NewWindow" "put_Handled 1" "Complete" "# yeni-pencere sonuc ertelendi=1 islendi=1 yeni=acilir1 ayni-ortam=1"
var "# acilir 1 pencere=acik gorunur=1 sahip-uygulama=1 simge=1 istemci=500x600 baslik=Oturum aç — Giriş" "$kayit"
sirali "$kayit" "# acilir 1 window.close" "acilir1 Close" "# acilir 1 pencere=kapali"
yok "acilir1 Navigate" "$kayit"
yok "acilir1 AddScriptToExecuteOnDocumentCreated" "$kayit"
yok "acilir1 add_WebMessageReceived" "$kayit"
sirali "$kayit" "# sayfa yeni-pencere - https://baska.ornek.org/yardim" "put_Handled 1" \
  "# yeni-pencere sonuc ertelendi=0 islendi=1 yeni=yok"
yok "calisma-zamaninin-kendi-penceresi" "$kayit"
kayitBekle "$d/rundll32.kayit" "https://baska.ornek.org/yardim" || kaldi "dış adres varsayılan tarayıcıya gitmedi"
yok "accounts.google.com" "$d/rundll32.kayit"
var "# indirme sonucu calisma-zamaninin-kendi-arayuzu" "$kayit"
yok "YANLIS-IPLIK" "$kayit"
yok "Uygulanmadi" "$kayit"
bitir "açılır pencere aynı ortamdan, uygulama penceresine bağlı; window.close kapatır; dış adres varsayılan tarayıcıya"

# The page's element goes full screen: the window loses its frame; it gets it back with the
# element.
hazirla tam-ekran-ogesi TEVAKO.exe <<'EOF'
durum 400 once
tam-ekran 600 1
durum 1000 tam
tam-ekran 1300 0
durum 1700 sonra
kapat 2200
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
cerceve() { grep -m1 "^# durum $1 " "$kayit" | sed -n 's/.* cerceve=\([01]\).*/\1/p'; }
esit "$(cerceve once)" 1 "öğe tam ekrana geçmeden çerçeve"
esit "$(cerceve tam)" 0 "öğe tam ekrandayken çerçeve"
esit "$(cerceve sonra)" 1 "öğe tam ekrandan çıkınca çerçeve"
var "get_ContainsFullScreenElement" "$kayit"
bitir "sayfanın öğesi tam ekrana geçince pencere tam ekran, çıkınca geri"

# Closing asks the page: a page that keeps its unsaved draft ("stay") keeps the window; the next
# close, which the page allows, ends it.
hazirla kapanis-kal TEVAKO.exe <<'EOF'
sayfa-kalir 1
kapat 600
durum 1300 kaldi
kapat 1600
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
sirali "$kayit" "# kapat" "Navigate about:blank" "# sayfa kapanis-sorusu" "# sayfa kalmayi secti" "# kapat" \
  "Navigate about:blank" "# sayfa ayrildi"
grep -q '^# durum kaldi .* gorunur=1' "$kayit" || kaldi "sayfa kalmayı seçtiği halde pencere gitti: $(grep -m1 '^# durum kaldi' "$kayit")"
bitir "kapatma önce sayfaya sorulur; sayfa kalırsa pencere kalır, izin verince kapanır"

# A page that never answers the close: after the time limit the user is asked, and "Yes" closes.
hazirla kapanis-askida TEVAKO.exe <<'EOF'
sayfa-askida
kapat 600
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
kutu "Sayfadan ayrılınsın mı?" "$d/kutu.txt" 30 6 || kaldi "yanıt vermeyen sayfa için soru görünmedi"
bekle
kodSifir
var "# sayfa yanit vermiyor" "$kayit"
icerir "Sayfa yanıt vermiyor." "$d/kutu.txt" "soru metni"
bitir "kapanmaya yanıt vermeyen sayfada süre dolunca kullanıcıya sorulur"

# The shell's keys reach the host as accelerators wherever the focus is (a bank's frame, the PDF
# viewer): F5 reloads, Alt+Left goes back, Ctrl+F opens the find bar; other keys stay the page's.
hazirla kabuk-tuslari TEVAKO.exe <<'EOF'
tus 500 0 0x74
tus 700 2 0x25
tus 900 0 0x46 ctrl
tus 1100 0 0x76
tus 1300 1 0x74
kapat 1800
EOF
baslat 60 TEVAKO.exe --uygulama kuvra
bekle
kodSifir
sirali "$kayit" "# sayfa tus 0 0x74" "ExecuteScript location.reload()" "put_Handled 1" "# tus sonucu islendi=1" \
  "# sayfa tus 2 0x25" "ExecuteScript history.back()" "# tus sonucu islendi=1" \
  "# sayfa tus 0 0x46 ctrl" "# tus sonucu islendi=1" "# sayfa tus 0 0x76" "# tus sonucu islendi=0" \
  "# sayfa tus 1 0x74" "# tus sonucu islendi=0"
grep -q "^ExecuteScript (function () {.*__tkBulmaCubugu.*Sayfada bul" "$kayit" || kaldi "Ctrl+F bulma çubuğunu açmadı"
bitir "kabuk tuşları (F5, Alt+←, Ctrl+F) her çerçevede host'ta; başka tuşlar sayfanın"

# The offline programs' windows gain no popups and no downloads.
hazirla koravi-acilir-yok KORAVI.exe <<'EOF'
yeni-pencere 400 500x600 https://accounts.google.com/
indir 600 https://ornek.com.tr/fatura.pdf
kapat 1200
EOF
rm -rf "$yerelU/Programs/TEVAKO-koravi"
baslat 60 KORAVI.exe
kutu "KORAVI Kiosk Kurulum" "$d/kutu.txt" 30 7 || kaldi "\"KORAVI Kiosk Kurulum\" sorusu görünmedi (ya da Hayır düğmesi yok)"
bekle
kodSifir
var "# yeni-pencere sonuc ertelendi=0 islendi=1 yeni=yok" "$kayit"
yok "CreateCoreWebView2Controller acilir" "$kayit"
var "# indirme sonucu iptal" "$kayit"
[ -s "$d/rundll32.kayit" ] && kaldi "çevrimdışı pencere dış adres açtı: $(cat "$d/rundll32.kayit")"
bitir "çevrimdışı program penceresinde açılır pencere ve indirme yok"

# ---- Browser start-up failures --------------------------------------------------------------
# "scenario|stderr line|exit code|message box?"
for s in "ortam-donus 0x80004005|Result: 80004005|0|kutu" \
         "ortam-sonuc 0x80070005|Creating environment failed with 80070005|1|" \
         "denetleyici-sonuc 0x80004005|Creating controller failed with 80004005|1|"; do
  IFS='|' read -r senaryo satir beklenenKod kutuVar <<<"$s"
  hazirla "baslangic-${senaryo%% *}" TEVAKO.exe <<<"$senaryo"
  baslat 60 TEVAKO.exe --uygulama kuvra
  if [ -n "$kutuVar" ]; then
    kutu "TEVAKO" "$d/kutu.txt" 30 || kaldi "\"TEVAKO\" başlıklı pencere hatası kutusu görünmedi"
  fi
  bekle
  esit "$kod" "$beklenenKod" "çıkış kodu"
  grep -qE "^[0-9/]{10} [0-9:]{8} $satir\$" "$d/hata.txt" || kaldi "stderr'de yok: $satir ($(head -c 300 "$d/hata.txt"))"
  [ -n "$kutuVar" ] && [ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "$pencereMesaji" "kutu metni"
  yok "Navigate" "$kayit"
  bitir "tarayıcı açılamadı ($senaryo): günlük satırı, çıkış kodu $beklenenKod"
done

# ---- Install and uninstall (own file, own section) -------------------------------------------
. "$kok/tests/win/e2e-kurulum.sh"

wineserver -k 2>/dev/null || true
echo "$gecen passed, $kalan failed"
[ "$kalan" = 0 ]
