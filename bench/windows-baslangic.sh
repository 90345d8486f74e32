#!/usr/bin/env bash
# Start-up figures of the Windows build under Wine (prints, asserts nothing):
#   - time from the process's creation (GetProcessTimes) to its first Navigate call, as the test
#     browser runtime records it, for "TEVAKO.exe --uygulama kuvra";
#   - time from the shell's start of `wine` to that call (Wine's own start included);
#   - on the way: when the version query, the environment creation and the controller creation
#     came (milliseconds after the process's creation);
#   - the size of TEVAKO.exe.
#
#   bench/windows-baslangic.sh <windows build folder> [runs]
set -uo pipefail
if [ $# -lt 1 ] || [ ! -f "$1/TEVAKO.exe" ]; then
  echo "kullanım: $0 <windows yapı klasörü> [tekrar]" >&2
  exit 2
fi
derleme=$(cd "$1" && pwd)
tekrar=${2:-5}

if [ -z "${TK_BENCH_IC:-}" ]; then
  export TK_BENCH_IC=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$derleme" "$tekrar"
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The e2e tier's prefix; Wine's own rundll32 (the doubles are not asked for).
# shellcheck source=tools/wine-onek.sh
. "$(dirname "$0")/../tools/wine-onek.sh"
wineOnekHazirla "$derleme/e2e-onek"
wineserver -p 30 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT

d=$(mktemp -d)
cp "$derleme/TEVAKO.exe" "$derleme/tests/win/calisma/WebView2Loader.dll" "$d/"
printf 'kapat 300\n' >"$d/wv2-senaryo.txt"

bir() {  # one start; prints "process-ms wine-ms"
  : >"$d/wv2-kayit.txt"
  local once
  once=$(date +%s%N)
  (cd "$d" && timeout -k 5 60 wine ./TEVAKO.exe --uygulama kuvra >/dev/null 2>&1)
  local satir
  satir=$(grep -m1 '^# zaman ilk-gezinme ' "$d/wv2-kayit.txt")
  [ -n "$satir" ] || { echo "- -"; return; }
  local surec unix
  surec=$(sed -n 's/.*surec-ms=\([0-9.]*\).*/\1/p' <<<"$satir")
  unix=$(sed -n 's/.*unix-ns=\([0-9]*\).*/\1/p' <<<"$satir")
  local ara=""
  for olay in surum-sorgusu ortam denetleyici; do
    ara+=" $(sed -n "s/^# zaman $olay surec-ms=\([0-9.]*\).*/\1/p" "$d/wv2-kayit.txt" | head -1)"
  done
  echo "$surec $(awk -v a="$unix" -v b="$once" 'BEGIN { printf "%.1f", (a - b) / 1e6 }')$ara"
}

bir >/dev/null  # warm-up: wineserver, fonts, registry
echo "TEVAKO.exe --uygulama kuvra, ilk Navigate çağrısına kadar ($tekrar tekrar, Wine altında):"
surecler=()
wineler=()
for i in $(seq 1 "$tekrar"); do
  read -r s w a1 a2 a3 < <(bir)
  printf '  %d: süreç başından %s ms, wine başlatılışından %s ms (sürüm sorgusu %s, tarayıcı ortamı %s, denetleyici %s)\n' \
    "$i" "$s" "$w" "${a1:--}" "${a2:--}" "${a3:--}"
  surecler+=("$s")
  wineler+=("$w")
done
ortanca() { printf '%s\n' "$@" | grep -v '^-$' | sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }'; }
echo "  ortanca: süreç başından $(ortanca "${surecler[@]}") ms, wine başlatılışından $(ortanca "${wineler[@]}") ms"
boy=$(stat -c %s "$derleme/TEVAKO.exe")
echo "TEVAKO.exe boyutu: $boy bayt ($(awk -v b="$boy" 'BEGIN { printf "%.2f", b / 1048576 }') MiB)"
rm -rf "$d"
