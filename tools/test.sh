#!/usr/bin/env bash
# Runs every test tier: native, fuzz, windows (MinGW build under Wine), windows e2e (the real
# executables under Wine with the test browser runtime), pages (Chromium) and linux e2e (the real
# Linux build under Xvfb). Prints each tier's result and a final "N passed, N failed" line; the
# exit status is non-zero when anything failed.
set -uo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"
export CI=${CI:-}
gecen=0
kalan=0
ozet=()
kayitlar="$kok/build/test-kayitlari"

adim() { printf '\n===== %s =====\n' "$*"; }
sonuc() {  # tier passed failed
  gecen=$((gecen + $2)); kalan=$((kalan + $3))
  ozet+=("$(printf '%-12s %5d passed, %d failed' "$1" "$2" "$3")")
}
# GoogleTest output: "[  PASSED  ] N tests." and "[  FAILED  ] N tests, listed below:".
gtest_say() {  # tier logfile exitcode
  local p f
  p=$(grep -aoE '^\[  PASSED  \] [0-9]+' "$2" | grep -oE '[0-9]+$' | tail -1)
  f=$(grep -aoE '^\[  FAILED  \] [0-9]+ tests?, listed below' "$2" | grep -oE '[0-9]+' | head -1)
  p=${p:-0}; f=${f:-0}
  if [ "$3" != 0 ] && [ "$f" = 0 ]; then f=1; fi
  sonuc "$1" "$p" "$f"
}
# Our own runners' last line: "N passed, N failed".
ozet_say() {  # tier logfile exitcode
  local son p f
  son=$(grep -aE '^[0-9]+ passed, [0-9]+ failed' "$2" | tail -1)
  p=$(echo "$son" | grep -oE '^[0-9]+'); f=$(echo "$son" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+')
  p=${p:-0}; f=${f:-0}
  if [ "$3" != 0 ] && [ "$f" = 0 ]; then f=1; fi
  sonuc "$1" "$p" "$f"
}

adim "katlar (include yönü)"
# The project's own includes must all run down; a planted upward include must be caught.
kp=0; kf=0
if bash tools/katlar.sh "$kok"; then kp=$((kp + 1)); else kf=$((kf + 1)); fi
dikilen=$(mktemp -d)
mkdir -p "$dikilen/core" "$dikilen/window"
echo '#include "window/pencere.h"' >"$dikilen/core/dikilen.h"
echo '#include "core/json.h"' >"$dikilen/window/dikilen.cpp"
if bash tools/katlar.sh "$dikilen" >/dev/null; then
  echo "katlar: a planted upward include (core/ -> window/) went unnoticed"; kf=$((kf + 1))
else
  kp=$((kp + 1))
fi
rm -rf "$dikilen"
sonuc katlar "$kp" "$kf"

adim "Kurulum (eksik paketler)"
bash tools/kur.sh || { echo "kurulum başarısız"; exit 1; }
mkdir -p "$kayitlar"

adim "sayfa sırası (sayfa modülleri)"
# Every page module uses only what its folder's sira.txt lists before it; a planted use of a later
# module must be caught. The check's own cases and the build's joining run beside it.
sp=0; sf=0
if node tools/sayfa-sirasi.mjs "$kok"; then sp=$((sp + 1)); else sf=$((sf + 1)); fi
dikilen=$(mktemp -d)
mkdir -p "$dikilen/pages/dene"
printf '# planted\n= dene.js\nonce.js\nsonra.js\n' >"$dikilen/pages/dene/sira.txt"
printf '// Runs first.\nfunction once() {\n  return sonra();\n}\n' >"$dikilen/pages/dene/once.js"
printf '// Runs second.\nfunction sonra() {\n  return 1;\n}\n' >"$dikilen/pages/dene/sonra.js"
if node tools/sayfa-sirasi.mjs "$dikilen" >/dev/null; then
  echo "sayfa-sirasi: a planted use of a later module (once.js -> sonra.js) went unnoticed"; sf=$((sf + 1))
else
  sp=$((sp + 1))
fi
rm -rf "$dikilen"
node --test tools/sayfa-sirasi.test.mjs >"$kayitlar/sayfa-sirasi.txt" 2>&1
kod=$?
p=$(grep -aE '^# pass [0-9]+' "$kayitlar/sayfa-sirasi.txt" | grep -oE '[0-9]+' | tail -1)
f=$(grep -aE '^# fail [0-9]+' "$kayitlar/sayfa-sirasi.txt" | grep -oE '[0-9]+' | tail -1)
p=${p:-0}; f=${f:-0}
if [ "$kod" != 0 ] && [ "$f" = 0 ]; then f=1; fi
if [ "$f" != 0 ]; then grep -aE '^not ok|error|Error|expected|actual' "$kayitlar/sayfa-sirasi.txt" | head -40; fi
sonuc sayfa-sirasi "$((sp + p))" "$((sf + f))"

adim "Linux yapısı"
if cmake --preset linux >"$kayitlar/linux-cmake.txt" 2>&1 && cmake --build build/linux 2>&1 | tail -3; then
  adim "native (GoogleTest)"
  (cd build/linux && ./tests/tk_testler --gtest_brief=1) 2>&1 | tee "$kayitlar/native.txt" | grep -avE '^\[       OK \]' | tail -40
  gtest_say native "$kayitlar/native.txt" "${PIPESTATUS[0]}"
else
  cat "$kayitlar/linux-cmake.txt" | tail -20
  sonuc linux-yapi 0 1
fi

adim "fuzz (libFuzzer, çağrı mesajları)"
if cmake --preset fuzz >"$kayitlar/fuzz-cmake.txt" 2>&1 && cmake --build build/fuzz --target rpc_fuzz 2>&1 | tail -1; then
  mkdir -p build/fuzz/derlem
  if build/fuzz/fuzz/rpc_fuzz build/fuzz/derlem fuzz/tohum -max_total_time="${TK_FUZZ_SURE:-60}" -rss_limit_mb=2048 \
      >"$kayitlar/fuzz.txt" 2>&1; then
    tail -2 "$kayitlar/fuzz.txt"; sonuc fuzz 1 0
  else
    tail -30 "$kayitlar/fuzz.txt"; sonuc fuzz 0 1
  fi
else
  tail -20 "$kayitlar/fuzz-cmake.txt"; sonuc fuzz 0 1
fi

adim "Windows yapısı (MinGW-w64)"
if cmake --preset windows >"$kayitlar/windows-cmake.txt" 2>&1 && cmake --build build/windows 2>&1 | tail -3; then
  ls -l build/windows/*.exe
  adim "windows (Wine)"
  bash tools/wine-ortam.sh
  # shellcheck source=/dev/null
  . build/wine-ortam
  (cd build/windows/tests && timeout 1200 xvfb-run -a wine ./tk_testler.exe --gtest_brief=1) 2>&1 \
    | tee "$kayitlar/windows.txt" | grep -avE '^\[       OK \]|^[0-9a-f]+:(err|fixme)' | tail -40
  gtest_say windows "$kayitlar/windows.txt" "${PIPESTATUS[0]}"
  wineserver -k 2>/dev/null || true

  # A second configure that carries Microsoft's loader library (beside the repository, never in
  # it); only the two executables the e2e cases start are built.
  ortakYukleyici="$kok/../shared/vendor/webview2-loader-1.0.3351.48/WebView2Loader.dll"
  microsoftYapi=""
  if [ -f "$ortakYukleyici" ]; then
    adim "Windows yapısı, Microsoft'un yükleyicisini taşıyan (TEVAKO.exe, SALTOR.exe)"
    if cmake --preset windows -B build/windows-microsoft -DTK_WEBVIEW2_LOADER="$ortakYukleyici" -DTK_TESTLER=OFF \
        >"$kayitlar/windows-microsoft-cmake.txt" 2>&1 &&
      cmake --build build/windows-microsoft --target TEVAKO SALTOR 2>&1 | tail -3 && [ "${PIPESTATUS[0]}" = 0 ]; then
      microsoftYapi=build/windows-microsoft
    else
      tail -20 "$kayitlar/windows-microsoft-cmake.txt"; sonuc windows-microsoft-yapi 0 1
    fi
  else
    echo "atlandı (skipped): $ortakYukleyici yok; Microsoft'un yükleyicisiyle e2e durumları çalışmaz"
  fi

  adim "windows e2e (Wine, test çalışma zamanı)"
  bash tests/win/e2e.sh build/windows $microsoftYapi 2>&1 | tee "$kayitlar/windows-e2e.txt" | tail -60
  ozet_say windows-e2e "$kayitlar/windows-e2e.txt" "${PIPESTATUS[0]}"
else
  tail -20 "$kayitlar/windows-cmake.txt"; sonuc windows-yapi 0 1
fi

adim "pages (Chromium)"
sp=0; sf=0
for t in tests/pages/*.test.mjs; do
  [ -e "$t" ] || continue
  echo "--- $t"
  node --test "$t" >"$kayitlar/sayfa-$(basename "$t").txt" 2>&1
  kod=$?
  p=$(grep -aE '^# pass [0-9]+' "$kayitlar/sayfa-$(basename "$t").txt" | grep -oE '[0-9]+' | tail -1)
  f=$(grep -aE '^# fail [0-9]+' "$kayitlar/sayfa-$(basename "$t").txt" | grep -oE '[0-9]+' | tail -1)
  p=${p:-0}; f=${f:-0}
  if [ "$kod" != 0 ] && [ "$f" = 0 ]; then f=1; fi
  if [ "$f" != 0 ]; then grep -aE '^not ok|^# Subtest|error|Error|expected|actual' "$kayitlar/sayfa-$(basename "$t").txt" | head -40; fi
  echo "    $p geçti, $f kaldı"
  sp=$((sp + p)); sf=$((sf + f))
done
sonuc pages "$sp" "$sf"

if [ -x tests/linux/calistir.sh ] || [ -f tests/linux/calistir.sh ]; then
  adim "linux e2e (Xvfb)"
  bash tests/linux/calistir.sh 2>&1 | tee "$kayitlar/linux-e2e.txt" | tail -40
  ozet_say linux-e2e "$kayitlar/linux-e2e.txt" "${PIPESTATUS[0]}"
fi

adim "Özet"
printf '%s\n' "${ozet[@]}"
echo "$gecen passed, $kalan failed"
[ "$kalan" = 0 ]
