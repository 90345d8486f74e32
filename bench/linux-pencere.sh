#!/usr/bin/env bash
# What a user sees of a start, measured from outside the process on a virtual display, for our
# windows next to Debian's Chromium in app mode with the same composed page and the same data.
# Prints figures; asserts nothing.
#
#   bench/linux-pencere.sh     (TK_YAPI=<build dir>, default build/linux; TK_TUR=runs, default 5;
#                               TK_DURUMLAR="baslatici bulut lumbra-bos lumbra-100k koravi-bos koravi-100k")
#
# Cases: the launcher ("tevako"), a cloud app's window ("tests/gtk-deneme bulut", the shell's own
# window routine, on a stand-in app page of 300 table rows served over http on loopback), LUMBRA ("tevako-lumbra") with an empty store and with a product
# list of 100,000 products (25 MB), KORAVI ("tevako-koravi") empty and with the same list. Every
# run of either program gets a fresh home (the single-app programs find themselves installed, so
# no install question comes first); runs alternate ours / Chromium.
#
# Chromium loads file:// pages written by "tk-sayfa": the shell page script and a stand-in of the
# bindings in front of the composed page (the stand-in reads the product list from a file with
# XMLHttpRequest, so the text reaches the page as text, as from our store).
#
# Figures, each from just before the process is started:
#   mapped   the program's window is visible (xdotool, every 10 ms);
#   painted  the first captured frame of that window that is not one flat colour and differs from
#            the first frame after mapping (before the page paints, both show only their
#            background);
#   final    the frame from which on every part of the window shows only what it shows once the
#            window has settled (no new picture for TK_SESSIZ s, default 4). The window is judged
#            in 8 x 12 tiles: a blinking caret gives a tile two pictures, both final; a tile that
#            keeps changing (KORAVI's scanner animation) is left out.
# Frames are the window's pixels read with XGetImage as fast as the machine allows (about every
# 10-30 ms), hashed tile by tile. Memory: peak PSS of the started process tree (every 100 ms).
# Our program runs with TK_ZAMANLAR=1: time marks the host prints on standard error as
# "tk-zaman <wall clock ms> <event>" are collected and printed as medians, so a slow start can be
# broken down (host start, web process, page, bridge, page's own work, paint); a host without them
# prints none.
set -u
KOK=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
YAPI=${TK_YAPI:-$KOK/build/linux}
TUR=${TK_TUR:-5}
DURUMLAR=${TK_DURUMLAR:-baslatici bulut lumbra-bos lumbra-100k koravi-bos koravi-100k}
for p in Xvfb openbox xdotool python3 /usr/bin/chromium; do
    command -v "$p" >/dev/null || { echo "eksik program: $p"; exit 1; }
done
for p in tevako tevako-lumbra tevako-koravi tk-sayfa tests/gtk-deneme; do
    [ -x "$YAPI/$p" ] || { echo "eksik: $YAPI/$p (önce derleyin)"; exit 1; }
done

# shellcheck source=tools/sanal-ekran.sh
. "$KOK/tools/sanal-ekran.sh"
sanalEkranliIs tk-pencere || exit 1

"$YAPI/tk-sayfa" baslatici >"$IS/baslatici.html" || { echo "tk-sayfa başarısız"; exit 1; }
"$YAPI/tk-sayfa" yerel lumbra >"$IS/lumbra.html" || exit 1
"$YAPI/tk-sayfa" yerel koravi >"$IS/koravi.html" || exit 1
"$YAPI/tk-sayfa" kabuk >"$IS/kabuk.js" || exit 1
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

TK_BENCH="$KOK/bench" python3 - "$YAPI" "$IS" "$TUR" "$DURUMLAR" <<'PY'
import ctypes, ctypes.util, hashlib, http.server, json, os, statistics, subprocess, sys, threading, time

sys.path.insert(0, os.environ["TK_BENCH"])
import olcum
from olcum import Bellek, bitir

YAPI, IS, TUR, DURUMLAR = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split()
SURE = 90  # seconds a start may take
SESSIZ = float(os.environ.get("TK_SESSIZ", "4"))
URUN = 100000


# ---- the data: the same products the page benchmark uses ------------------------------------
def ean13(oniki):
    t = sum((ord(c) - 48) * (3 if i % 2 else 1) for i, c in enumerate(oniki))
    return oniki + str((10 - t % 10) % 10)


def taban36(n):
    r = ''
    while True:
        n, k = divmod(n, 36)
        r = '0123456789abcdefghijklmnopqrstuvwxyz'[k] + r
        if n == 0:
            return r


def urunler():
    ad = ['Ayçiçek yağı', 'Süt', 'Beyaz peynir', 'Çay', 'Makarna', 'İrmik', 'Salça', 'Zeytin', 'Şeker', 'Un',
          'Pirinç', 'Mercimek']
    boy = ['250 g', '500 g', '1 kg', '1 lt', '2 lt', '5 kg']
    kat = ['Reyon ' + chr(65 + i % 26) + ('2' if i >= 26 else '') for i in range(40)]
    l = []
    for i in range(URUN):
        f = 10 + (i % 997) / 4
        l.append({'id': 'u' + taban36(i),
                  'barkod': ean13(str(869000000000 + i * 37)), 'ad': f"{ad[i % len(ad)]} {boy[i % len(boy)]} {i}",
                  'fiyat': int(f) if f == int(f) else f, 'eski': 300 if i % 9 == 0 else 0,
                  'birim': 'g' if i % 3 else 'adet', 'miktar': 500 if i % 3 else 0, 'mensei': 'Türkiye',
                  'raf': 'R' + str(i % 120), 'kategori': 'Kampanya' if i % 100 == 7 else kat[i % len(kat)],
                  'adet': 1, 'eklendi': 1735689600000, 'fiyatTarih': 1735689600000 + (0 if i % 5 else 86400000),
                  'basildi': 1735776000000})
    return json.dumps(l, ensure_ascii=False, separators=(',', ':'))


LISTE = urunler()
os.makedirs(os.path.join(IS, "veri"))
with open(os.path.join(IS, "veri", "urunler.json"), "w", encoding="utf-8") as f:
    f.write(LISTE)

# ---- the pages Chromium loads ------------------------------------------------------------------
KABUK = open(os.path.join(IS, "kabuk.js"), encoding="utf-8").read()
VEKIL = """(function () {
  var oku = function (ad) {
    return new Promise(function (bitti) {
      if (!/^[a-z0-9-]+$/.test(ad) || !window.__tkVeriVar) return bitti('');
      var x = new XMLHttpRequest();
      x.open('GET', 'veri/' + ad + '.json');
      x.onload = function () { bitti(x.responseText || ''); };
      x.onerror = function () { bitti(''); };
      x.send();
    });
  };
  var bos = function () { return Promise.resolve(null); };
  window.tkVeri = function (ad) { return ad === 'urunler' ? oku(ad) : Promise.resolve(''); };
  window.tkVeriYaz = function () { return Promise.resolve(true); };
  window.tkDisaKaydet = function () { return Promise.resolve(''); };
  window.tkSurum = function () { return Promise.resolve('bench'); };
  ['tkKapat', 'tkDisAc', 'tkBaslik', 'tkTamEkran', 'tkKucult'].forEach(function (a) { window[a] = bos; });
})();"""


def chromiumSayfasi(ad, veri):
    kaynak = open(os.path.join(IS, ad + ".html"), encoding="utf-8").read()
    on = "<script>window.__tkVeriVar=" + ("true" if veri else "false") + ";" + VEKIL + "</script>"
    if ad != "baslatici":
        on += "<script>" + KABUK + "</script>"
    k = kaynak.find("<head>")
    k = k + len("<head>") if k >= 0 else 0
    yol = os.path.join(IS, f"{ad}-{'veri' if veri else 'bos'}.html")
    with open(yol, "w", encoding="utf-8") as f:
        f.write(kaynak[:k] + on + kaynak[k:])
    return yol


# ---- the stand-in cloud app: one page over http on loopback ------------------------------------
BULUT = os.path.join(IS, "bulut")
os.makedirs(BULUT)
satirlar = "".join(f"<tr><td>{i}</td><td>Fatura {1000 + i}</td><td>Müşteri {i % 37}</td><td>{(i * 7919) % 100000 / 100:.2f} TL</td></tr>"
                   for i in range(300))
bulutSayfa = ("<!doctype html><html><head><meta charset='utf-8'><title>Faturalar</title><style>"
              "body{font:15px sans-serif;margin:0;background:#F8FAFC;color:#0F172A}header{background:#1E3A8A;color:#fff;"
              "padding:14px 20px;font-size:20px}table{border-collapse:collapse;margin:16px;width:calc(100% - 32px)}"
              "td{border-bottom:1px solid #CBD5E1;padding:6px 10px}</style></head><body><header>KUVRA — Faturalar</header>"
              f"<table>{satirlar}</table></body></html>")
with open(os.path.join(BULUT, "index.html"), "w", encoding="utf-8") as f:
    f.write(bulutSayfa)
with open(os.path.join(BULUT, "chromium.html"), "w", encoding="utf-8") as f:
    f.write(bulutSayfa.replace("<head>", "<head><script>" + VEKIL + "</script><script>" + KABUK + "</script>", 1))


class SessizIsleyici(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=BULUT, **k)

    def log_message(self, *a):
        pass


BULUT_SUNUCU = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SessizIsleyici)
threading.Thread(target=BULUT_SUNUCU.serve_forever, daemon=True).start()
BULUT_ADRES = f"http://127.0.0.1:{BULUT_SUNUCU.server_address[1]}/"

DURUM = {  # case: (our executable, page, data)
    "baslatici": ("tevako", "baslatici", False),
    "bulut": ("tests/gtk-deneme", "bulut", False),
    "lumbra-bos": ("tevako-lumbra", "lumbra", False),
    "lumbra-100k": ("tevako-lumbra", "lumbra", True),
    "koravi-bos": ("tevako-koravi", "koravi", False),
    "koravi-100k": ("tevako-koravi", "koravi", True),
}

# ---- frames ------------------------------------------------------------------------------------
x11 = ctypes.CDLL(ctypes.util.find_library("X11"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_char * 256)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
HATA = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ctypes.cast(HATA, ctypes.c_void_p))
EKRAN = x11.XOpenDisplay(None)


SUTUN, SATIR = 8, 12  # the window is judged in tiles, so an animation in one corner does not hide the rest


def kare(pencere):
    """(tile hashes, one flat colour) of the window's pixels now, or None when it cannot be read."""
    a = XWindowAttributes()
    if not x11.XGetWindowAttributes(EKRAN, pencere, ctypes.byref(a)) or a.width <= 0 or a.height <= 0:
        return None
    g = x11.XGetImage(EKRAN, pencere, 0, 0, a.width, a.height, 0xFFFFFFFF, 2)
    if not g:
        return None
    i = g.contents
    bpl, yuk = i.bytes_per_line, i.height
    veri = ctypes.string_at(i.data, bpl * yuk)
    x11.XFree(ctypes.c_void_p(i.data))
    x11.XFree(ctypes.cast(g, ctypes.c_void_p))
    tek = veri == veri[:4] * (len(veri) // 4)
    boyut = bytes([a.width & 255, a.width >> 8, a.height & 255, a.height >> 8])
    sg = (a.width * 4 + SUTUN - 1) // SUTUN
    karolar = []
    for r in range(SATIR):
        bant = veri[bpl * (yuk * r // SATIR):bpl * (yuk * (r + 1) // SATIR)]
        h = [hashlib.blake2b(digest_size=8) for _ in range(SUTUN)]
        for y in range(0, len(bant), bpl):
            for c in range(SUTUN):
                h[c].update(bant[y + c * sg:y + min((c + 1) * sg, a.width * 4)])
        karolar += [x.digest() + boyut for x in h]
    return karolar, tek


def pencereBul(pid):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    en, enAlan = None, 0
    for w in r.stdout.split():
        a = XWindowAttributes()
        if x11.XGetWindowAttributes(EKRAN, int(w), ctypes.byref(a)) and a.width * a.height > enAlan:
            en, enAlan = int(w), a.width * a.height
    return en


def izle(p, t0):
    """Mapped, first painted and final frame times (ms), or None for a failed run.

    A tile is settled once it shows only values it keeps showing to the end (a blinking caret
    gives two); a tile that still shows five or more values in the last quiet period is an
    animation and left out. The final content is the moment the last other tile settled."""
    pencere, esleme = None, None
    while time.time() < t0 + SURE and p.poll() is None:
        pencere = pencereBul(p.pid)
        if pencere:
            esleme = time.time()
            break
        time.sleep(0.01)
    if not pencere:
        print(f"    pencere bulunamadı (çıkış kodu {p.poll()})", flush=True)
        return None
    kareler = []  # (time, tile hashes, flat)
    gorulen = [dict() for _ in range(SUTUN * SATIR)]  # tile -> hash -> last time seen
    yeniAn = [0.0] * (SUTUN * SATIR)  # when each tile last showed a value never seen before
    boya = None
    while time.time() < t0 + SURE and p.poll() is None:
        k = kare(pencere)
        an = time.time()
        if k is None:
            yeni = pencereBul(p.pid)  # a window replaced by another (Chromium)
            if yeni:
                pencere = yeni
            continue
        kareler.append((an, k[0], k[1]))
        if boya is None and not k[1] and k[0] != kareler[0][1]:
            boya = an
        for t, h in enumerate(k[0]):
            if h not in gorulen[t]:
                yeniAn[t] = an
            gorulen[t][h] = an
        if boya is None or an - boya < SESSIZ:
            continue
        canli = [sum(1 for v in g.values() if v >= an - SESSIZ) >= 5 for g in gorulen]
        if all(c or an - y >= SESSIZ for c, y in zip(canli, yeniAn)):
            break
    else:
        print(f"    {len(kareler)} kare, ilk boya {'yok' if boya is None else f'{(boya - t0) * 1000:.0f} ms'}, "
              f"çıkış kodu {p.poll()}", flush=True)
        return None
    son = kareler[-1][0]
    nihai = boya
    for t in range(SUTUN * SATIR):
        sonDeger = {h for a, hs, _ in kareler if a >= son - SESSIZ + 0.5 for h in (hs[t],)}
        if len(sonDeger) >= 5:
            continue
        disari = [a for a, hs, _ in kareler if hs[t] not in sonDeger]
        if disari:
            sonraki = next(a for a, hs, _ in kareler if a > disari[-1])
            nihai = max(nihai, sonraki)
    return [(esleme - t0) * 1000, (boya - t0) * 1000, (nihai - t0) * 1000]


def bizim(durum, n):
    program, _, veri = DURUM[durum]
    ev, e = olcum.ortam(IS, f"bizim-{durum}-{n}")
    if veri:
        os.makedirs(e["XDG_DATA_HOME"] + "/TEVAKO/Veri")
        with open(e["XDG_DATA_HOME"] + "/TEVAKO/Veri/urunler.json", "w", encoding="utf-8") as f:
            f.write(LISTE)
    komut = [os.path.join(YAPI, program)]
    if durum == "bulut":
        komut += ["bulut", BULUT_ADRES]
    elif program != "tevako":
        # Installed, as in a shop: the single-app program asks to install itself otherwise.
        anahtar = program.split("-")[1]
        os.makedirs(e["XDG_DATA_HOME"] + "/Programs/TEVAKO-" + anahtar)
        open(e["XDG_DATA_HOME"] + f"/Programs/TEVAKO-{anahtar}/{program}", "w").close()
    e["TK_ZAMANLAR"] = "1"
    gunluk = open(os.path.join(ev, "stderr"), "wb")
    t0 = time.time()
    p = subprocess.Popen(komut, env=e, stdout=subprocess.DEVNULL, stderr=gunluk)
    bellek = Bellek(p.pid)
    bellek.start()
    try:
        r = izle(p, t0)
    finally:
        tepe = bitir(p, bellek, 0.5)
    gunluk.close()
    isaret = {}
    for s in open(os.path.join(ev, "stderr"), encoding="utf-8", errors="replace"):
        if s.startswith("tk-zaman "):
            _, ms, olay = s.split(" ", 2)
            olay = olay.split()[0]
            if olay not in isaret:
                isaret[olay] = float(ms) - t0 * 1000
    return r, tepe, isaret


def chromium(durum, n):
    _, sayfa, veri = DURUM[durum]
    ev, e = olcum.ortam(IS, f"chromium-{durum}-{n}")
    adres = BULUT_ADRES + "chromium.html" if durum == "bulut" else "file://" + SAYFALAR[durum]
    arg = ["/usr/bin/chromium", "--app=" + adres, "--user-data-dir=" + ev + "/profil",
           "--no-first-run", "--no-default-browser-check", "--disable-sync", "--disable-background-networking",
           "--disable-component-update", "--password-store=basic", "--allow-file-access-from-files"]
    arg.append("--window-size=1080,720" if sayfa == "baslatici" else
               "--window-size=1366,768" if sayfa == "bulut" else "--start-maximized")
    if os.geteuid() == 0:
        arg.append("--no-sandbox")
    gunluk = open(os.path.join(ev, "stderr"), "wb")
    t0 = time.time()
    p = subprocess.Popen(arg, env=e, stdout=subprocess.DEVNULL, stderr=gunluk)
    bellek = Bellek(p.pid)
    bellek.start()
    try:
        r = izle(p, t0)
    finally:
        tepe = bitir(p, bellek, 0.5)
    return r, tepe, {}


SAYFALAR = {d: chromiumSayfasi(DURUM[d][1], DURUM[d][2]) for d in DURUMLAR if d != "bulut"}
sonuc = {(d, a): [] for d in DURUMLAR for a in ("bizim", "chromium")}
isaretler = {d: [] for d in DURUMLAR}
for n in range(TUR):
    for d in DURUMLAR:
        for ad, islev in (("bizim", bizim), ("chromium", chromium)):
            for deneme in range(3):
                r, tepe, isaret = islev(d, f"{n}-{deneme}")
                if r:
                    break
                print(f"  {d} {ad} tur {n + 1}: ölçülemedi, yeniden", flush=True)
            if not r:
                print(f"{d} {ad}: ölçülemedi")
                sys.exit(1)
            sonuc[(d, ad)].append((r, tepe))
            if ad == "bizim":
                isaretler[d].append(isaret)
            print(f"  tur {n + 1} {d:12s} {ad:8s} görünür {r[0]:6.0f}  ilk boya {r[1]:6.0f}  son içerik {r[2]:6.0f} ms"
                  f"  tepe PSS {tepe / 1024:6.1f} MiB  yük {os.getloadavg()[0]:.1f}", flush=True)

print()
print(f"ortancalar, ms ({TUR} tur; yük ortalaması şimdi {os.getloadavg()[0]:.1f} / {os.getloadavg()[1]:.1f} (1/5 dk))")
print(f"{'durum':12s} {'program':8s} {'görünür':>8s} {'ilk boya':>9s} {'son içerik':>11s} {'tepe PSS':>9s}")
for d in DURUMLAR:
    m = {}
    for ad in ("bizim", "chromium"):
        s = sonuc[(d, ad)]
        m[ad] = [statistics.median(r[i] for r, _ in s) for i in range(3)] + [statistics.median(t for _, t in s) / 1024]
        print(f"{d:12s} {ad:8s} {m[ad][0]:8.0f} {m[ad][1]:9.0f} {m[ad][2]:11.0f} {m[ad][3]:7.1f} MiB")
    print(f"{d:12s} {'oran':8s} {m['bizim'][0] / m['chromium'][0]:8.2f} {m['bizim'][1] / m['chromium'][1]:9.2f} "
          f"{m['bizim'][2] / m['chromium'][2]:11.2f} {m['bizim'][3] / m['chromium'][3]:9.2f}")
print()
print("bizim programın zaman işaretleri (TK_ZAMANLAR=1), başlangıçtan ms, ortanca:")
for d in DURUMLAR:
    adlar = []
    for i in isaretler[d]:
        for a in i:
            if a not in adlar:
                adlar.append(a)
    adlar.sort(key=lambda a: statistics.median(i[a] for i in isaretler[d] if a in i))
    print(f"  {d}: " + ", ".join(f"{a} {statistics.median(i[a] for i in isaretler[d] if a in i):.0f}" for a in adlar))
PY
