#!/usr/bin/env bash
# Copies the browser build of the pinned PouchDB (package.json, installed by tools/kur.sh) into
# pages/esitleme/, where every executable carries it. Run after changing PouchDB's version; the
# page tests fail while the carried copy and the pinned package differ.
set -euo pipefail
kok=$(cd "$(dirname "$0")/.." && pwd)
cp "$kok/node_modules/pouchdb/dist/pouchdb.min.js" "$kok/pages/esitleme/pouchdb.min.js"
cp "$kok/node_modules/pouchdb/LICENSE" "$kok/pages/esitleme/POUCHDB-LICENSE"
