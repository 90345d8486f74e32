#!/usr/bin/env bash
# Installs what the build and the tests need: the Debian packages listed in tools/paketler.txt
# and the npm packages of package.json. Safe to run again: it only installs what is missing.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cd "$kok"

sudo_=""
if [ "$(id -u)" != 0 ]; then sudo_="sudo"; fi

eksik=()
while read -r p; do
  p=${p%%#*}; p=${p//[[:space:]]/}
  [ -z "$p" ] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    eksik+=("$p")
  fi
done < tools/paketler.txt

# Node.js: a machine that already has node (and npm) keeps its own; otherwise Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  yeni=()
  for p in "${eksik[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || yeni+=("$p"); done
  eksik=("${yeni[@]+"${yeni[@]}"}")
fi

if [ ${#eksik[@]} -gt 0 ]; then
  echo "== Debian paketleri kuruluyor: ${eksik[*]}"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${eksik[@]}" >/dev/null
fi

# npm packages, reinstalled only when the lock file changed since the last install.
if [ ! -f node_modules/.kurulum-imzasi ] || ! cmp -s package-lock.json node_modules/.kurulum-imzasi; then
  echo "== npm paketleri kuruluyor"
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.kurulum-imzasi
fi
