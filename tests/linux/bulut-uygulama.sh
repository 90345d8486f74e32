# Sourced by calistir.sh (its helpers, counters and display): a stand-in cloud app served over
# HTTPS on loopback, in the real shell window. Its certificate is made here and accepted only by
# this run's test program (gtk-deneme guvenli-bulut), never by switching checks off.
#
# Sign-in through a popup of another domain, the print popup, about:blank, a draft that asks
# before it is closed, a page that hangs while closing, keys and find with the focus in a bank
# frame, outside schemes, and a download made twice.

ALAN=$(sed -n 's/^TK_SATICI_ALANI:[A-Z]*=//p' "$YAPI/CMakeCache.txt")
GIRIS=$(sed -n 's/^TK_GIRIS_ALANLARI:[A-Z]*=//p' "$YAPI/CMakeCache.txt" | tr ';' '\n' |
    grep -v -e "^$ALAN\$" -e "\\.$ALAN\$" | head -1)
BANKA=banka-ornek.com.tr
B="$IS/bulut"
mkdir -p "$B/bin" "$B/indirilenler"
if ! openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=kuvra.$ALAN" \
    -addext "subjectAltName=DNS:kuvra.$ALAN,DNS:$GIRIS,DNS:$BANKA" \
    -keyout "$B/anahtar.pem" -out "$B/sertifika.pem" >/dev/null 2>&1; then
    kaldi "bulut: openssl sınama sertifikası yapamadı"
    return 0
fi
node "$KOK/tests/linux/bulut-sunucu.mjs" "$B/anahtar.pem" "$B/sertifika.pem" "$B/log" "$B/portlar" \
    "$ALAN" "$GIRIS" "$BANKA" 2>"$B/sunucu.err" &
BULUT_PID=$!
PIDLER+=("$BULUT_PID")
if ! bekleKosul 30 test -s "$B/portlar"; then
    kaldi "bulut: sınama sunucusu başlamadı"
    sed 's/^/    | /' "$B/sunucu.err" | tail -5
    return 0
fi
BULUT_VEKIL="http://127.0.0.1:$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1])).vekil)' "$B/portlar")"
# What the desktop's default handler would have been given.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/xdg.kayit"\n' "$B" >"$B/bin/xdg-open"
chmod +x "$B/bin/xdg-open"
# The user's download folder, for this section only.
mkdir -p "$XDG_CONFIG_HOME"
KULLANICI_KLASORLERI="$XDG_CONFIG_HOME/user-dirs.dirs"
printf 'XDG_DOWNLOAD_DIR="%s"\n' "$B/indirilenler" >"$KULLANICI_KLASORLERI"

# bulutAc KAYIT ETIKET YOL: the app's window on https://kuvra.<vendor domain>YOL; prints of the
# window go to $B/KAYIT.pdf.
bulutAc() { bulutAdresAc "$1" "$2" "https://kuvra.$ALAN$3"; }
bulutAdresAc() {
    PATH="$B/bin:$PATH" https_proxy=$BULUT_VEKIL HTTPS_PROXY=$BULUT_VEKIL \
        ac "$1" "$2" "$YAPI/tests/gtk-deneme" guvenli-bulut "$3" "$B/sertifika.pem" \
        "kuvra.$ALAN,$GIRIS,$BANKA" "$B/$1.pdf"
}
rapor() { satirBekle "$B/log" "R $1"; }
raporSayisi() { grep -cxF -- "R $1" "$B/log" 2>/dev/null; }
# The visible window of process P with this title, other than W.
adliPencere() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$P" 2>/dev/null); do
        [ "$w" != "$W" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
adliPencereVar() { adliPencere "$1" >/dev/null; }
adliPencereYok() { ! adliPencereVar "$1"; }
sahibi() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$2")"; }
tusla() {
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool key --clearmodifiers "$@"
}
dosyaIcerir() { grep -qF -- "$2" "$1" 2>/dev/null; }
pdfIcerir() { pdftotext "$1" - 2>/dev/null | grep -qF -- "$2"; }

# ---- Sign-in in a popup of the identity provider -----------------------------------------------
if bulutAc giris "giriş" /giris; then
    kontrol "giriş: sayfa açılır" baslikBekle "$W" "Giriş bekleniyor — KUVRA"
    tusla Return
    kontrol "giriş: window.open bir pencere verir" rapor "acildi:pencere"
    kontrol "giriş: kimlik sağlayıcının açılır penceresi görünür" bekleKosul 60 adliPencereVar "Kimlik Doğrulama"
    ACILIR=$(adliPencere "Kimlik Doğrulama")
    [ -n "$ACILIR" ] && kontrol "giriş: açılır pencere uygulamanın penceresine bağlı" sahibi "$ACILIR" "$W"
    [ -n "$ACILIR" ] && import -window "$ACILIR" "$ART/giris-acilir.png" 2>/dev/null
    kontrol "giriş: açılır pencerenin window.opener'ı var" rapor "idp:opener=true"
    kontrol "giriş: uygulama girişi öğrenir" baslikBekle "$W" "Giriş yapıldı: ayse — KUVRA"
    kontrol "giriş: uygulamanın yanıtı açılır pencereye ulaşır" rapor "idp:tamam"
    kontrol "giriş: açılır pencere window.close() ile kapanır" bekleKosul 30 adliPencereYok "Kimlik Doğrulama"
    kontrol "giriş: hiçbir adres varsayılan tarayıcıya gitmedi" bash -c "! test -s '$B/xdg.kayit'"
    kapatBitir "giriş"
fi

# ---- The print popup, and about:blank ---------------------------------------------------------
if bulutAc yazdir "yazdırma" /yazdir; then
    kontrol "yazdırma: sayfa açılır" baslikBekle "$W" "Yazdırma — KUVRA"
    tusla Return
    kontrol "yazdırma: window.open('') bir pencere verir" rapor "yazdir:pencere"
    kontrol "yazdırma: yazılan fatura açılır pencerede görünür" bekleKosul 60 adliPencereVar "Fatura 42"
    kontrol "yazdırma: açılır pencere dosyaya yazdırılır" bekleKosul 60 pdfIcerir "$B/yazdir.pdf" "FATURA 42"
    kontrol "yazdırma: uygulama yerinde kalır" baslikBekle "$W" "Yazdırma — KUVRA"
    kapatBitir "yazdırma"
fi
if bulutAc bos "about:blank" /bos; then
    kontrol "about:blank: sayfa açılır" baslikBekle "$W" "Boş sayfa — KUVRA"
    tusla Return
    kontrol "about:blank: ayrı bir pencere verir" rapor "bos:ayri"
    kontrol "about:blank: yazılan sayfa açılır pencerede" bekleKosul 60 adliPencereVar "Boş Pencere"
    kontrol "about:blank: uygulama yerinde kalır" baslikBekle "$W" "Boş sayfa — KUVRA"
    kapatBitir "about:blank"
fi

# ---- Closing asks the page first ---------------------------------------------------------------
if bulutAc taslak "taslak" /taslak; then
    kontrol "taslak: sayfa açılır" baslikBekle "$W" "Taslak — KUVRA"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 60 'abc'
    kontrol "taslak: taslak değişti" rapor "taslak:degisti"
    kapat "$W"
    kontrol "taslak: kapatınca Türkçe soru gelir" bekleKosul 30 adliPencereVar "Sayfadan ayrılınsın mı?"
    SORU=$(adliPencere "Sayfadan ayrılınsın mı?")
    if [ -n "$SORU" ]; then
        ekranGoruntusu "$SORU" taslak-soru
        xdotool windowactivate --sync "$SORU" >/dev/null 2>&1
        xdotool key Return  # "Kal", the default answer
        kontrol "taslak: 'Kal' soruyu kapatır" bekleKosul 30 adliPencereYok "Sayfadan ayrılınsın mı?"
        sleep 1  # the window must NOT close after staying
        kontrol "taslak: 'Kal' ile pencere açık kalır" calisiyor "$P"
        kontrol "taslak: sayfa yerinde" pencereAdi "$W" "Taslak — KUVRA"
        kapat "$W"
        kontrol "taslak: ikinci kapatmada soru yeniden gelir" bekleKosul 30 adliPencereVar "Sayfadan ayrılınsın mı?"
        SORU=$(adliPencere "Sayfadan ayrılınsın mı?")
        xdotool windowactivate --sync "$SORU" >/dev/null 2>&1
        xdotool key Tab Return  # from "Kal" to "Ayrıl"
        kontrol "taslak: 'Ayrıl' ile program biter" bitisBekle "$P"
    fi
    bitir "$P"
fi
if bulutAc donmus "donmuş sayfa" /donmus; then
    kontrol "donmuş sayfa: açılır" baslikBekle "$W" "Donmuş — KUVRA"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 60 'a'
    kontrol "donmuş sayfa: hazır" rapor "donmus:hazir"
    kapat "$W"
    kontrol "donmuş sayfa: yanıt vermeyen sayfa süre dolunca kapanır" bitisBekle "$P"
    bitir "$P"
fi

# ---- Keys and find with the focus in a frame of another site ------------------------------------
if bulutAc cerceve "çerçeve" /cerceve; then
    kontrol "çerçeve: sayfa açılır" baslikBekle "$W" "Ödeme — KUVRA"
    kontrol "çerçeve: banka çerçevesi yüklenir" satirBekle "$B/log" "GET $BANKA /3d"
    cerceveyeTikla() {
        xdotool windowactivate --sync "$W" >/dev/null 2>&1
        xdotool mousemove --window "$W" 290 300 click 1
    }
    cerceveyeTikla
    kontrol "çerçeve: odak bankanın çerçevesinde" rapor "cerceve:odak"
    xdotool key --clearmodifiers F5
    ikiYukleme() { [ "$(raporSayisi cerceve:yuklendi)" -ge 2 ]; }
    kontrol "çerçeve: F5 çerçevedeyken sayfayı yeniler" bekleKosul 60 ikiYukleme
    kontrol "çerçeve: yenilenince sayfa yerinde" baslikBekle "$W" "Ödeme — KUVRA"
    # The frame loads again after the reload; a click lands in it once it is there.
    ikiOdak() {
        cerceveyeTikla
        sleep 0.5
        [ "$(raporSayisi cerceve:odak)" -ge 2 ]
    }
    kontrol "çerçeve: odak yeniden çerçevede" bekleKosul 60 ikiOdak
    xdotool key --clearmodifiers ctrl+f
    sleep 0.5
    xdotool type --delay 80 'zeytin'
    kontrol "çerçeve: Ctrl+F ile bulunan sözcük seçilir" rapor "secim:zeytin"
    ekranGoruntusu "$W" bul-cubugu
    kapatBitir "çerçeve"
fi

# ---- Outside schemes leave the app on screen ---------------------------------------------------
if bulutAc dis "dış şema" /dis; then
    kontrol "dış şema: sayfa açılır" baslikBekle "$W" "Dış bağlantı — KUVRA"
    tusla Return
    kontrol "dış şema: whatsapp: bağlantısı varsayılan uygulamaya gider" bekleKosul 30 dosyaIcerir "$B/xdg.kayit" "whatsapp://send?text=Merhaba"
    tusla Tab Return
    kontrol "dış şema: sms: gezintisi varsayılan uygulamaya gider" bekleKosul 30 dosyaIcerir "$B/xdg.kayit" "sms:+905550000000"
    sonra=$(($(raporSayisi dis:canli) + 2))
    canli() { [ "$(raporSayisi dis:canli)" -ge "$sonra" ]; }
    kontrol "dış şema: uygulamanın sayfası yerinde ve çalışıyor" bekleKosul 30 canli
    kontrol "dış şema: başlık değişmedi" pencereAdi "$W" "Dış bağlantı — KUVRA"
    kapatBitir "dış şema"
fi

# ---- Permissions: the app's pages are asked about, others refused -------------------------------
IZINLER="$VERI/wv2/izinler.json"
rm -f "$IZINLER"
if bulutAc izin "izin" /izin; then
    kontrol "izin: sayfa açılır" baslikBekle "$W" "Bildirim — KUVRA"
    tusla Return
    kontrol "izin: Türkçe soru gelir" bekleKosul 30 adliPencereVar "İzin isteği"
    SORU=$(adliPencere "İzin isteği")
    if [ -n "$SORU" ]; then
        ekranGoruntusu "$SORU" izin-soru
        xdotool windowactivate --sync "$SORU" >/dev/null 2>&1
        xdotool key Tab Return  # from "Engelle" to "İzin ver"
    fi
    kontrol "izin: verilen izin sayfaya ulaşır" rapor "izin:granted"
    kontrol "izin: bildirim masaüstüne gider" bekleKosul 30 dosyaIcerir "$IS/izin.err" "masaüstü bildirimi gösterildi"
    kontrol "izin: yanıt site için saklanır" jsonDogru "$IZINLER" "j['https://kuvra.$ALAN'].bildirim === true"
    kapatBitir "izin"
fi
if bulutAc izin2 "izin (yeniden)" /izin; then
    kontrol "izin (yeniden): sayfa açılır" baslikBekle "$W" "Bildirim — KUVRA"
    tusla Return
    ikiIzin() { [ "$(raporSayisi izin:granted)" -ge 2 ]; }
    kontrol "izin (yeniden): saklanan yanıt sorulmadan verilir" bekleKosul 30 ikiIzin
    kontrol "izin (yeniden): soru gelmedi" adliPencereYok "İzin isteği"
    kapatBitir "izin (yeniden)"
fi
if bulutAdresAc izin3 "dış izin" "https://$GIRIS/izin"; then
    kontrol "dış izin: sayfa açılır" baslikBekle "$W" "Dış bildirim — KUVRA"
    tusla Return
    kontrol "dış izin: satıcı dışı sayfa sorulmadan reddedilir" rapor "izin:denied"
    kontrol "dış izin: soru gelmedi" adliPencereYok "İzin isteği"
    kapatBitir "dış izin"
fi

# ---- Spell checking in Turkish and English text fields ------------------------------------------
# Red pixels of the engine's spelling marks in the text field's area of a screenshot.
kirmiziNokta() {
    import -window "$W" "$B/yazim.png" 2>/dev/null || return 1
    convert "$B/yazim.png" -crop 720x140+20+20 +repage -fx '(r>0.6&&g<0.4&&b<0.4)?1:0' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
kirmiziYok() { [ "$(kirmiziNokta)" = 0 ]; }
kirmiziVar() { [ "$(kirmiziNokta)" -gt 10 ]; }
if bulutAc yazim "yazım denetimi" /yazim; then
    kontrol "yazım denetimi: sayfa açılır" baslikBekle "$W" "Yazım — KUVRA"
    xdotool windowactivate --sync "$W" >/dev/null 2>&1
    xdotool type --delay 60 'merhaba kitap hello world '
    sleep 1  # the marks must NOT come for Turkish and English words
    kontrol "yazım denetimi: Türkçe ve İngilizce sözcükler işaretlenmez" kirmiziYok
    xdotool type --delay 60 'qwzrtk '
    kontrol "yazım denetimi: yanlış sözcük kırmızıyla işaretlenir" bekleKosul 30 kirmiziVar
    cp "$B/yazim.png" "$ART/yazim-denetimi.png" 2>/dev/null
    kapatBitir "yazım denetimi"
fi

# ---- A download made twice --------------------------------------------------------------------
if bulutAc indir "indirme" /indir; then
    kontrol "indirme: sayfa açılır" baslikBekle "$W" "İndirme — KUVRA"
    tusla Return
    kontrol "indirme: ilk dosya indirme klasöründe" bekleKosul 60 dosyaIcerir "$B/indirilenler/fatura.pdf" "fatura 1"
    kontrol "indirme: bildirim gösterilir" bekleKosul 30 dosyaIcerir "$IS/indir.err" "indirme bitti: $B/indirilenler/fatura.pdf"
    ekranGoruntusu "$W" indirme-bildirimi
    tusla Return
    kontrol "indirme: ikincisi 'fatura (2).pdf' olur" bekleKosul 60 dosyaIcerir "$B/indirilenler/fatura (2).pdf" "fatura 2"
    kontrol "indirme: ilk dosya değişmedi" dosyaIcerir "$B/indirilenler/fatura.pdf" "fatura 1"
    ikiDosya() { [ "$(find "$B/indirilenler" -type f | wc -l)" -eq 2 ]; }
    kontrol "indirme: klasörde yalnızca iki dosya" bekleKosul 30 ikiDosya
    tusla Tab Return
    kontrol "indirme: yarıda kesilen indirme başarısız sayılır" bekleKosul 60 dosyaIcerir "$IS/indir.err" "indirme başarısız: $B/indirilenler/yarim.pdf"
    ekranGoruntusu "$W" indirme-hatasi
    kontrol "indirme: yarım dosya kalmaz" bekleKosul 30 ikiDosya
    kapatBitir "indirme"
fi

rm -f "$KULLANICI_KLASORLERI"
bitir "$BULUT_PID"
