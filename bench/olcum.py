"""Shared by the Linux start-up benchmarks: process trees, their memory, fresh home folders."""
import os
import subprocess
import threading
import time


def agac(kok):
    """The process and all its descendants, from the parent links in /proc."""
    cocuklar = {}
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/stat") as f:
                s = f.read()
        except OSError:
            continue
        ppid = int(s[s.rindex(")") + 2:].split()[1])
        cocuklar.setdefault(ppid, []).append(int(d))
    r, i = [kok], 0
    while i < len(r):
        r += cocuklar.get(r[i], [])
        i += 1
    return r


def pss(pids):
    toplam = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for satir in f:
                    if satir.startswith("Pss:"):
                        toplam += int(satir.split()[1])
                        break
        except OSError:
            pass
    return toplam  # KiB


class Bellek(threading.Thread):
    """Samples the PSS of a process tree every 100 ms and keeps the peak."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.tepe, self.dur = pid, 0, threading.Event()

    def run(self):
        while not self.dur.is_set():
            self.tepe = max(self.tepe, pss(agac(self.pid)))
            self.dur.wait(0.1)


def bitir(p, bellek, bekle=2):
    """Keeps sampling `bekle` s more, then ends the tree by process id (children first)."""
    time.sleep(bekle)
    bellek.dur.set()
    bellek.join()
    for pid in reversed(agac(p.pid)):
        try:
            os.kill(pid, 15)
        except OSError:
            pass
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        for pid in agac(p.pid):
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        p.wait()
    return bellek.tepe


def ortam(kok, ad):
    """A fresh home with its XDG folders under kok/ad, and the environment that points at it."""
    ev = os.path.join(kok, ad)
    os.makedirs(ev)
    e = dict(os.environ, HOME=ev, XDG_DATA_HOME=ev + "/.local/share", XDG_CONFIG_HOME=ev + "/.config",
             XDG_CACHE_HOME=ev + "/.cache", XDG_RUNTIME_DIR=ev + "/run")
    os.makedirs(ev + "/run", mode=0o700)
    return ev, e
