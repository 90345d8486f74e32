# Windows e2e, install and uninstall (sourced by tests/win/e2e.sh, which gives the helpers and
# the counters). The real TEVAKO.exe and SALTOR.exe run with a home of the case's own whose
# name holds an apostrophe, typographic quotes and a space; recording stand-ins of powershell.exe
# and cmd.exe (tests/yardimci) come first on PATH and answer a chosen exit code. Message boxes are
# found and answered through their windows.

for f in tests/powershell.exe tests/cmd.exe; do
  [ -f "$derleme/$f" ] || kaldi "yapıda eksik: $f"
done

# kurHazirla NAME EXE: hazirla, plus the stand-ins, a fresh home and the places derived from it.
kurHazirla() {
  hazirla "$1" "$2"
  mkdir -p "$d/yol"
  cp "$derleme/tests/powershell.exe" "$derleme/tests/cmd.exe" "$d/yol/"
  ev="$d/Ali'nin Ev ‘x’"
  mkdir -p "$ev/Desktop" "$ev/AppData/Local" "$ev/AppData/Roaming"
  evW=$(wyol "$ev")
  F="$ev/AppData/Local/Programs/TEVAKO"
  FW="$evW\\AppData\\Local\\Programs\\TEVAKO"
  S="$ev/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/TEVAKO"
  SW="$evW\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\TEVAKO"
  D="$ev/Desktop"
  DW="$evW\\Desktop"
  G="$ev/AppData/Local/Programs/TEVAKO-saltor"
  GW="$evW\\AppData\\Local\\Programs\\TEVAKO-saltor"
  psKayit="$d/ps.kayit"
  cmdKayit="$d/cmd.kayit"
  psCikis=0
  calismaYeri="$d"
}

# kurBaslat SECONDS EXE ARGS…: starts EXE from $calismaYeri in the background through the
# system's cmd, which first points USERPROFILE, APPDATA and LOCALAPPDATA at the case's home (Wine
# puts its own values in for a program started from Linux). bekle waits for it.
kurBaslat() {
  local t=$1 exe=$2
  shift 2
  (cd "$calismaYeri" && WINEPATH="$(wyol "$d/yol")" TK_PS_KAYIT="$(wyol "$psKayit")" TK_CMD_KAYIT="$(wyol "$cmdKayit")" \
    TK_PS_CIKIS="$psCikis" TK_RUNDLL32_KAYIT="$(wyol "$d/rundll32.kayit")" timeout -k 5 "$t" \
    wine 'C:\windows\system32\cmd.exe' /c "set USERPROFILE=$evW&& set APPDATA=$evW\\AppData\\Roaming&& set LOCALAPPDATA=$evW\\AppData\\Local&& $exe $*" \
    >"$d/cikti.txt" 2>"$d/hata.txt"
   echo $? >"$d/kod") &
  pid=$!
}

# PowerShell single-quoted literal: every one of its five quote characters doubled.
q() {
  local s=$1
  s=${s//\'/\'\'}
  s=${s//‘/‘‘}
  s=${s//’/’’}
  s=${s//‚/‚‚}
  s=${s//‛/‛‛}
  printf "'%s'" "$s"
}
kisayolMetni() {  # FILE TARGET ARGS ICON DESCRIPTION WORKDIR
  printf '$k=$w.CreateShortcut(%s);$k.TargetPath=%s;$k.Arguments=%s;$k.IconLocation=%s;$k.Description=%s;$k.WorkingDirectory=%s;$k.Save();' \
    "$(q "$1")" "$(q "$2")" "$(q "$3")" "$(q "$4,0")" "$(q "$5")" "$(q "$6")"
}
kayitMetni() {  # KEY-NAME DISPLAYNAME ICON EXE [URL]
  local r="\$p='HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1';New-Item -Path \$p -Force|Out-Null;"
  r+="Set-ItemProperty \$p DisplayName $(q "$2");Set-ItemProperty \$p DisplayVersion '1.1.0';Set-ItemProperty \$p Publisher 'TEVAKO';"
  r+="Set-ItemProperty \$p DisplayIcon $(q "$3");Set-ItemProperty \$p UninstallString $(q "\"$4\" --kaldir")"
  [ $# -ge 5 ] && r+=";Set-ItemProperty \$p URLInfoAbout $(q "$5")"
  r+=";Set-ItemProperty \$p NoModify 1 -Type DWord;Set-ItemProperty \$p NoRepair 1 -Type DWord;"
  printf '%s' "$r"
}
silmeMetni() { printf "Remove-Item 'HKCU:\\\\Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\%s' -Recurse -Force -ErrorAction SilentlyContinue" "$1"; }
# The record of one PowerShell run with this script.
psKaydi() { printf -- '-NoProfile\n-NonInteractive\n-ExecutionPolicy\nBypass\n-Command\n%s\n--\n' "$1"; }
json() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }

bulut=(
  "kuvra|KUVRA|Ön muhasebe, stok, e-Fatura ve kasa"
  "nalsu|NALSU|Mağaza ve restoran satış noktası"
  "ravlo|RAVLO|Müşteri, teklif ve satış takibi"
  "dirkano|DIRKANO|Mali müşavir bürosu yönetimi"
  "ubra|UBRA|Personel, izin ve bordro"
  "saltor|SALTOR|Araç, yakıt, bakım ve sürücü takibi"
  "gemtar|GEMTAR-B2B|Bayi portalı, depo ve sipariş"
  "palvi|PALVI|Pazaryeri ve e-ticaret entegrasyonu"
  "hesvan|HESVAN|Oto yıkama NFC kartlı kontör sistemi"
  "vko|VEKORA|Online eğitim, sınav ve sertifika"
  "tevako|TEVAKO Yönetim|Ekosistem yönetim paneli"
)
# The suite's shortcut script with these picked keys (cloud keys only, in the order given).
suiteKisayolBetigi() {
  local T="$FW\\TEVAKO.exe" b='$w=New-Object -ComObject WScript.Shell;' s
  b+=$(kisayolMetni "$SW\\TEVAKO Masaüstü.lnk" "$T" "" "$FW\\simge\\tevako.ico" "TEVAKO ekosistem uygulamaları" "$FW")
  b+=$(kisayolMetni "$DW\\TEVAKO Masaüstü.lnk" "$T" "" "$FW\\simge\\tevako.ico" "TEVAKO ekosistem uygulamaları" "$FW")
  for s in "${bulut[@]}"; do
    IFS='|' read -r k ad ac <<<"$s"
    b+=$(kisayolMetni "$SW\\$ad.lnk" "$T" "--uygulama $k" "$FW\\simge\\$k.ico" "$ac" "$FW")
  done
  for p in "$@"; do
    for s in "${bulut[@]}"; do
      IFS='|' read -r k ad ac <<<"$s"
      [ "$k" = "$p" ] && b+=$(kisayolMetni "$DW\\$ad.lnk" "$T" "--uygulama $k" "$FW\\simge\\$k.ico" "$ac" "$FW")
    done
  done
  printf '%s' "$b"
}
suiteKaydi() { kayitMetni TEVAKO-Masaustu "TEVAKO Masaüstü" "$FW\\simge\\tevako.ico" "$FW\\TEVAKO.exe"; }
saltorKisayolBetigi() {
  local X="$GW\\SALTOR.exe" I="$GW\\saltor.ico" ac="Araç, yakıt, bakım ve sürücü takibi"
  printf '%s%s%s' '$w=New-Object -ComObject WScript.Shell;' \
    "$(kisayolMetni "$SW\\SALTOR Filo.lnk" "$X" "" "$I" "$ac" "$GW")" "$(kisayolMetni "$DW\\SALTOR Filo.lnk" "$X" "" "$I" "$ac" "$GW")"
}
saltorKaydi() { kayitMetni TEVAKO-saltor "SALTOR Filo" "$GW\\saltor.ico" "$GW\\SALTOR.exe" "https://saltor.$alan/"; }
cevap() {  # ID JSON: the reply script of a binding call
  var "ExecuteScript window._rpc[$1].resolve($2); window._rpc[$1] = undefined" "$kayit"
}
dosyaEsit() { cmp -s "$1" "$2" || kaldi "$3: $2 kaynağın aynısı değil"; }

# ---- Suite install from a download folder ----------------------------------------------------
kurHazirla kur-indirilen TEVAKO.exe <<'EOF2'
mesaj 400 {"id":1,"method":"tkKur","params":[["ravlo","KUVRA","lumbra","yok","kuvra"]]}
kapat 3000
EOF2
kurBaslat 90 TEVAKO.exe
bekle
kodSifir
cevap 1 "{\"mesaj\":\"Kuruldu: $(json "$FW\\TEVAKO.exe")\",\"ok\":true}"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(suiteKisayolBetigi ravlo kuvra)"; psKaydi "$(suiteKaydi)")" "PowerShell kaydı"
# The home's apostrophe and typographic quotes reach PowerShell doubled.
icerir "Ali''nin Ev ‘‘x’’" "$psKayit" "PowerShell kaydı"
dosyaEsit "$d/TEVAKO.exe" "$F/TEVAKO.exe" "kopya"
[ -e "$F/TEVAKO.exe.yeni" ] && kaldi "TEVAKO.exe.yeni kaldı"
esit "$(ls "$F/simge" 2>/dev/null | grep -c '\.ico$')" 13 "yazılan simge sayısı"
dosyaEsit "$kok/pages/simge/kuvra.ico" "$F/simge/kuvra.ico" "simge"
[ -d "$S" ] || kaldi "Başlat menüsü klasörü oluşmadı"
[ -e "$cmdKayit" ] && kaldi "kurulum cmd başlattı"
bitir "paket kurulumu indirilen dosyadan: kısayol ve kaldırma kaydı betikleri tam, kopya .yeni üzerinden, simgeler, Başlat klasörü"

# ---- Suite install again from the installed copy: nothing is copied ---------------------------
kurHazirla kur-kurulu TEVAKO.exe <<'EOF2'
mesaj 400 {"id":1,"method":"tkKur","params":[[]]}
kapat 3000
EOF2
mkdir -p "$F"
cp "$d/TEVAKO.exe" "$d/WebView2Loader.dll" "$d/wv2-senaryo.txt" "$F/"
kayit="$F/wv2-kayit.txt"
: >"$kayit"
once=$(stat -c %i "$F/TEVAKO.exe")
calismaYeri="$F"
kurBaslat 90 TEVAKO.exe
bekle
kodSifir
cevap 1 "{\"mesaj\":\"Kuruldu: $(json "$FW\\TEVAKO.exe")\",\"ok\":true}"
esit "$(stat -c %i "$F/TEVAKO.exe")" "$once" "kurulu dosya (inode)"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(suiteKisayolBetigi)"; psKaydi "$(suiteKaydi)")" "PowerShell kaydı"
esit "$(ls "$F/simge" 2>/dev/null | grep -c '\.ico$')" 13 "yazılan simge sayısı"
bitir "kurulu kopyadan yeniden kurulum: dosya kopyalanmaz, simgeler, kısayollar ve kayıt yenilenir"

# ---- A failing shortcut script: prefixed error, no uninstall entry -----------------------------
kurHazirla kur-kisayol-hatasi TEVAKO.exe <<'EOF2'
mesaj 400 {"id":1,"method":"tkKur","params":[["kuvra"]]}
kapat 3000
EOF2
psCikis=1
kurBaslat 90 TEVAKO.exe
bekle
kodSifir
cevap 1 '{"mesaj":"kısayollar oluşturulamadı: exit status 1","ok":false}'
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(suiteKisayolBetigi kuvra)")" "PowerShell kaydı (yalnız kısayol betiği)"
[ -f "$F/TEVAKO.exe" ] || kaldi "kopya yerinde kalmadı"
bitir "kısayol betiği çıkış 1: \"kısayollar oluşturulamadı: exit status 1\", kaldırma kaydı yazılmaz"

# ---- Suite uninstall ---------------------------------------------------------------------------
kurHazirla kaldir-suite TEVAKO.exe </dev/null
mkdir -p "$F/simge" "$S" "$ev/AppData/Local/TEVAKO/Veri"
cp "$d/TEVAKO.exe" "$F/"
for f in "TEVAKO Masaüstü" KUVRA "SALTOR Filo"; do : >"$S/$f.lnk"; done
for f in "TEVAKO Masaüstü" KUVRA VEKORA Notlar; do : >"$D/$f.lnk"; done
printf '[1]' >"$ev/AppData/Local/TEVAKO/Veri/pencere-kuvra.json"
kurBaslat 60 TEVAKO.exe --KALDIR
kutu "TEVAKO Masaüstü" "$d/kutu.txt" 40 || kaldi "\"TEVAKO Masaüstü\" başlıklı kaldırma iletisi görünmedi"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "TEVAKO Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden devam edersiniz." "kutu metni"
[ -e "$S" ] && kaldi "Başlat menüsü klasörü kaldı"
for f in "TEVAKO Masaüstü" KUVRA VEKORA; do [ -e "$D/$f.lnk" ] && kaldi "masaüstünde kaldı: $f.lnk"; done
[ -e "$D/Notlar.lnk" ] || kaldi "başka bir kısayol silindi: Notlar.lnk"
[ -f "$ev/AppData/Local/TEVAKO/Veri/pencere-kuvra.json" ] || kaldi "veri klasörüne dokunuldu"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(silmeMetni TEVAKO-Masaustu)")" "PowerShell kaydı"
kayitBekle "$cmdKayit" rmdir
esit "$(cat "$cmdKayit" 2>/dev/null)" "cmd /C ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"$FW\"" "cmd kaydı"
yok "CreateCoreWebView2EnvironmentWithOptions" "$kayit"
bitir "paket kaldırma: Başlat klasörü ve masaüstü kısayolları gider, kayıt silme betiği, temizlik komutu, son ileti"

# ---- Single-app build: install offer answered Yes --------------------------------------------
kurHazirla saltor-evet SALTOR.exe <<<"kapat 800"
# The installed copy, started by the install, opens with the test runtime of its own folder.
mkdir -p "$G"
cp "$d/WebView2Loader.dll" "$G/"
echo "kapat 800" >"$G/wv2-senaryo.txt"
kurBaslat 90 SALTOR.exe
kutu "SALTOR Filo Kurulum" "$d/soru.txt" 40 6 || kaldi "\"SALTOR Filo Kurulum\" sorusu görünmedi (ya da Evet düğmesi yok)"
kutu "SALTOR Filo" "$d/kutu.txt" 40 || kaldi "\"SALTOR Filo\" başlıklı kurulum iletisi görünmedi"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "SALTOR Filo kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.

Şimdi açılıyor…" "kutu metni"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(saltorKisayolBetigi)"; psKaydi "$(saltorKaydi)")" "PowerShell kaydı"
dosyaEsit "$d/SALTOR.exe" "$G/SALTOR.exe" "kopya"
[ -e "$G/SALTOR.exe.yeni" ] && kaldi "SALTOR.exe.yeni kaldı"
dosyaEsit "$kok/pages/simge/saltor.ico" "$G/saltor.ico" "simge"
[ -d "$S" ] || kaldi "Başlat menüsü klasörü oluşmadı"
yok "Navigate" "$kayit"
kayitBekle "$G/wv2-kayit.txt" "Navigate https://saltor.$alan/" || kaldi "kurulan SALTOR.exe başlamadı ya da pencere açmadı"
var "SetCurrentProcessExplicitAppUserModelID TEVAKO.saltor" "$G/wv2-kayit.txt" "kurulan kopyanın kaydı"
for _ in $(seq 1 50); do grep -q '^# kapat' "$G/wv2-kayit.txt" 2>/dev/null && break; sleep 0.2; done
bitir "SALTOR.exe kurulum sorusu Evet: kopya, simge, betikler tam, ileti, kurulan kopya açılır, bu süreç pencere açmaz"

# ---- Single-app build: failing shortcut script -------------------------------------------------
kurHazirla saltor-hata SALTOR.exe <<<"kapat 800"
psCikis=1
kurBaslat 90 SALTOR.exe
kutu "SALTOR Filo Kurulum" "$d/soru.txt" 40 6 || kaldi "\"SALTOR Filo Kurulum\" sorusu görünmedi"
kutu "SALTOR Filo" "$d/kutu.txt" 40 || kaldi "\"SALTOR Filo\" başlıklı hata iletisi görünmedi"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "Kurulum tamamlanamadı: exit status 1

Program kurulmadan açılacak." "kutu metni"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(saltorKisayolBetigi)")" "PowerShell kaydı (yalnız kısayol betiği)"
var "SetCurrentProcessExplicitAppUserModelID TEVAKO.saltor" "$kayit"
var "Navigate https://saltor.$alan/" "$kayit"
bitir "SALTOR.exe kısayol betiği çıkış 1: ileti (önek yok), kayıt yazılmaz, pencere burada açılır"

# ---- Single-app uninstall: "--kaldir" in any case and position; shared Start-menu folder -------
kurHazirla saltor-kaldir SALTOR.exe </dev/null
mkdir -p "$G" "$S"
: >"$S/SALTOR Filo.lnk"
: >"$S/KUVRA.lnk"
: >"$D/SALTOR Filo.lnk"
kurBaslat 60 SALTOR.exe baska --KaLdIr
kutu "SALTOR Filo" "$d/kutu.txt" 40 || kaldi "\"SALTOR Filo\" başlıklı kaldırma iletisi görünmedi"
bekle
kodSifir
[ -f "$d/kutu.txt" ] && esit "$(cat "$d/kutu.txt")" "SALTOR Filo bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden devam edersiniz." "kutu metni"
[ -e "$S/SALTOR Filo.lnk" ] && kaldi "Başlat menüsündeki kısayol kaldı"
[ -e "$D/SALTOR Filo.lnk" ] && kaldi "masaüstündeki kısayol kaldı"
[ -e "$S/KUVRA.lnk" ] || kaldi "başka kısayolu olan Başlat klasörü silindi"
esit "$(cat "$psKayit" 2>/dev/null)" "$(psKaydi "$(silmeMetni TEVAKO-saltor)")" "PowerShell kaydı"
kayitBekle "$cmdKayit" rmdir
esit "$(cat "$cmdKayit" 2>/dev/null)" "cmd /C ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"$GW\"" "cmd kaydı"
yok "CreateCoreWebView2EnvironmentWithOptions" "$kayit"
# Alone in the folder: the folder goes too.
rm -f "$S/KUVRA.lnk" "$psKayit"
: >"$S/SALTOR Filo.lnk"
kurBaslat 60 SALTOR.exe --kaldir
kutu "SALTOR Filo" "$d/kutu2.txt" 40 || kaldi "ikinci kaldırmada ileti görünmedi"
bekle
[ -e "$S" ] && kaldi "boş kalan Başlat klasörü silinmedi"
bitir "SALTOR.exe --KaLdIr (ikinci argüman): kısayollar, kayıt silme, temizlik; paylaşılan Başlat klasörü kalır, boşsa gider"
