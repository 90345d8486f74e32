#!/usr/bin/env bash
# Start-up figures of the Linux host next to Debian's Chromium, on the same machine and the same
# virtual display. Prints figures; asserts nothing.
#
#   bench/linux-baslangic.sh            (TK_YAPI=<build dir>, default build/linux; TK_TUR=runs, default 10)
#
# What is compared, run after run (alternating, a fresh profile for every run of either):
#   ours      the suite executable "tevako" with no arguments (the launcher road), under a fresh
#             HOME / XDG folders, so its browser profile "wv2" is new as well;
#   Chromium  /usr/bin/chromium --app=file://<the launcher page> with a fresh --user-data-dir; the
#             page is exactly what the launcher loads ("tk-sayfa baslatici" of the same build).
#
# The figure is the time from just before the process is started to the launcher page's
# DOMContentLoaded, seen from outside, without any switch in the product:
#   ours      the shell page script answers DOMContentLoaded by calling tkBaslik with the page
#             title; the host then sets the window title (to the same text, but every set is an
#             X PropertyNotify of _NET_WM_NAME). The script finds the window of the process
#             (xdotool, every 10 ms) and watches that property with "xprop -spy"; the first
#             change after the watch begins is the page's DOMContentLoaded, seen after one
#             page-to-host message and one X round trip (a few ms late, against us). A run in
#             which the event came before the watch could begin is reported and run again.
#   Chromium  the DevTools protocol over --remote-debugging-pipe (no port, no page change):
#             once the page has loaded, its navigation timing is read back, and
#             performance.timeOrigin + domContentLoadedEventStart (wall clock, ms) gives the
#             moment of the event itself.
# Memory: every 100 ms, the proportional set size (Pss of /proc/PID/smaps_rollup) of the
# started process and all its descendants (web, network, GPU, zygote and renderer processes)
# is summed; the peak from start until 2 s after DOMContentLoaded is reported.
#
# The script starts its own Xvfb and openbox, and ends them and every program it started by
# process id.
set -u
KOK=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
YAPI=${TK_YAPI:-$KOK/build/linux}
TUR=${TK_TUR:-10}
for p in Xvfb openbox xdotool xprop stdbuf python3 /usr/bin/chromium; do
    command -v "$p" >/dev/null || { echo "eksik program: $p"; exit 1; }
done
for p in tevako tk-sayfa; do
    [ -x "$YAPI/$p" ] || { echo "eksik: $YAPI/$p (önce derleyin)"; exit 1; }
done

# shellcheck source=tools/sanal-ekran.sh
. "$KOK/tools/sanal-ekran.sh"
sanalEkranliIs tk-baslangic || exit 1

"$YAPI/tk-sayfa" baslatici >"$IS/baslatici.html" || { echo "tk-sayfa başarısız"; exit 1; }
export NO_AT_BRIDGE=1 GDK_BACKEND=x11 LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

TK_BENCH="$KOK/bench" python3 - "$YAPI/tevako" "$IS" "$TUR" <<'PY'
import fcntl, json, os, select, statistics, subprocess, sys, time

sys.path.insert(0, os.environ["TK_BENCH"])
import olcum
from olcum import Bellek, agac, bitir

PROGRAM, IS, TUR = sys.argv[1], sys.argv[2], int(sys.argv[3])
SAYFA = os.path.join(IS, "baslatici.html")
GORUNUR = []  # ours: ms from start until the window was found visible (for the breakdown)
SURE = 60  # seconds a start may take before the run counts as failed


def satirlar(fd, bitis):
    """Lines from a pipe, each with the wall-clock moment it arrived, until the deadline."""
    tampon = b""
    while time.time() < bitis:
        hazir, _, _ = select.select([fd], [], [], max(0.0, bitis - time.time()))
        if not hazir:
            return
        parca = os.read(fd, 65536)
        an = time.time()
        if not parca:
            return
        tampon += parca
        while b"\n" in tampon:
            satir, tampon = tampon.split(b"\n", 1)
            yield an, satir.decode(errors="replace")


def ortam(ad):
    return olcum.ortam(IS, ad)


def bizim(n):
    ev, e = ortam(f"bizim-{n}")
    gunluk = open(os.path.join(ev, "stderr"), "wb")
    t0 = time.time()
    p = subprocess.Popen([PROGRAM], env=e, stdout=subprocess.DEVNULL, stderr=gunluk)
    bellek = Bellek(p.pid)
    bellek.start()
    pencere = None
    while time.time() < t0 + SURE and p.poll() is None:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], capture_output=True, text=True)
        if r.stdout.split():
            pencere = r.stdout.split()[0]
            GORUNUR.append((time.time() - t0) * 1000)
            break
        time.sleep(0.01)
    dcl = None
    if pencere:
        izle = subprocess.Popen(["stdbuf", "-oL", "xprop", "-spy", "-id", pencere, "_NET_WM_NAME"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ilk = True
        for an, _ in satirlar(izle.stdout.fileno(), t0 + SURE):
            if ilk:  # the value when the watch began
                ilk = False
                continue
            dcl = an
            break
        izle.kill()
        izle.wait()
    tepe = bitir(p, bellek)
    return (None if dcl is None else (dcl - t0) * 1000), tepe


def yuksek(fd):
    """The same pipe end under a number above 9, so that placing it on 3 or 4 never clobbers."""
    y = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return y


def chromium(n):
    ev, e = ortam(f"chromium-{n}")
    profil = os.path.join(ev, "profil")
    komut_r, komut_w = os.pipe()  # commands to the browser (its fd 3)
    yanit_r, yanit_w = os.pipe()  # its answers (its fd 4)
    komut_r, yanit_w = yuksek(komut_r), yuksek(yanit_w)

    arg = ["/usr/bin/chromium", "--app=file://" + SAYFA, "--user-data-dir=" + profil, "--no-first-run",
           "--no-default-browser-check", "--disable-sync", "--disable-background-networking",
           "--disable-component-update", "--password-store=basic", "--window-size=1080,720",
           "--remote-debugging-pipe"]
    if os.geteuid() == 0:
        arg.append("--no-sandbox")  # Chromium refuses to start as root otherwise
    # The pipe ends become the browser's fds 3 and 4; the shell execs, so the process started
    # here is the browser itself.
    kabuk = f'exec 3<&{komut_r} 4>&{yanit_w} {komut_r}<&- {yanit_w}>&-; exec "$@"'
    arg = ["bash", "-c", kabuk, "bash"] + arg
    gunluk = open(os.path.join(ev, "stderr"), "wb")
    t0 = time.time()
    p = subprocess.Popen(arg, env=e, stdout=subprocess.DEVNULL, stderr=gunluk, pass_fds=(komut_r, yanit_w))
    os.close(komut_r)
    os.close(yanit_w)
    bellek = Bellek(p.pid)
    bellek.start()

    sayac = [0]
    tampon = [b""]

    def cagir(yontem, params=None, oturum=None):
        sayac[0] += 1
        m = {"id": sayac[0], "method": yontem, "params": params or {}}
        if oturum:
            m["sessionId"] = oturum
        os.write(komut_w, json.dumps(m).encode() + b"\0")
        while time.time() < t0 + SURE:
            while b"\0" in tampon[0]:
                ham, tampon[0] = tampon[0].split(b"\0", 1)
                y = json.loads(ham)
                if y.get("id") == sayac[0]:
                    return y
            hazir, _, _ = select.select([yanit_r], [], [], 1)
            if hazir:
                parca = os.read(yanit_r, 1 << 20)
                if not parca:
                    return None
                tampon[0] += parca
        return None

    dcl = None
    try:
        oturum = None
        while time.time() < t0 + SURE and oturum is None:
            y = cagir("Target.getTargets")
            for h in (y or {}).get("result", {}).get("targetInfos", []):
                if h.get("type") == "page" and h.get("url", "").startswith("file:"):
                    a = cagir("Target.attachToTarget", {"targetId": h["targetId"], "flatten": True})
                    oturum = (a or {}).get("result", {}).get("sessionId")
                    break
            else:
                time.sleep(0.05)
        ifade = ("(() => { const n = performance.getEntriesByType('navigation')[0];"
                 " return location.protocol === 'file:' && n && n.domContentLoadedEventStart > 0 ?"
                 " performance.timeOrigin + n.domContentLoadedEventStart : 0; })()")
        while oturum and time.time() < t0 + SURE:
            y = cagir("Runtime.evaluate", {"expression": ifade, "returnByValue": True}, oturum)
            v = (y or {}).get("result", {}).get("result", {}).get("value")
            if v:
                dcl = v / 1000
                break
            time.sleep(0.05)
    finally:
        tepe = bitir(p, bellek)
        os.close(komut_w)
        os.close(yanit_r)
    return (None if dcl is None else (dcl - t0) * 1000), tepe


sonuc = {"bizim": [], "chromium": []}
for n in range(TUR):
    for ad, islev in (("bizim", bizim), ("chromium", chromium)):
        for deneme in range(3):
            ms, tepe = islev(f"{n}-{deneme}")
            if ms is not None:
                break
            print(f"  {ad} tur {n + 1}: DOMContentLoaded görülmedi, yeniden", flush=True)
        if ms is None:
            print(f"{ad}: ölçülemedi")
            sys.exit(1)
        sonuc[ad].append((ms, tepe))
        print(f"  tur {n + 1:2d} {ad:8s} {ms:7.0f} ms  tepe PSS {tepe / 1024:6.1f} MiB", flush=True)

def ozet(ad):
    ms = [m for m, _ in sonuc[ad]]
    tepe = [t for _, t in sonuc[ad]]
    return statistics.median(ms), min(ms), max(ms), statistics.median(tepe) / 1024, max(tepe) / 1024

b, c = ozet("bizim"), ozet("chromium")
print(f"bizim (tevako, başlatıcı): DOMContentLoaded ortanca {b[0]:.0f} ms (en az {b[1]:.0f}, en çok {b[2]:.0f}); "
      f"tepe PSS ortanca {b[3]:.1f} MiB (en çok {b[4]:.1f})")
print(f"chromium --app:            DOMContentLoaded ortanca {c[0]:.0f} ms (en az {c[1]:.0f}, en çok {c[2]:.0f}); "
      f"tepe PSS ortanca {c[3]:.1f} MiB (en çok {c[4]:.1f})")
print(f"bizim pencere görünür (xdotool ile bulundu) ortanca {statistics.median(GORUNUR):.0f} ms")
print(f"oran (bizim/chromium) {b[0] / c[0]:.2f} (hedef <= 0.7); bellek oranı {b[3] / c[3]:.2f}; {TUR} tur, "
      f"yük ortalaması {os.getloadavg()[0]:.1f}")
PY
