#!/bin/sh
# Regenerates the spreadsheet CSV files that the LUMBRA import tests read: the small price list
# tests/pages/veri/lumbra-fiyatlar.fods (Turkish headers and letters, prices in Turkish number
# format, a barcode typed as a number, a name with quotes and a semicolon) saved by LibreOffice Calc as CSV with semicolons,
# once in UTF-8 and once in Windows-1254, the code page Calc uses for Turkish ANSI files.
# Needs Debian's libreoffice-calc. The results are committed, so the tests do not start Calc.
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
veri="$kok/tests/pages/veri"
is=$(mktemp -d)
trap 'rm -rf "$is"' EXIT
donustur() { # encoding number of the CSV filter (76 UTF-8, 36 Windows-1254), output name
    soffice --headless "-env:UserInstallation=file://$is/profil" \
        --convert-to "csv:Text - txt - csv (StarCalc):59,34,$1" --outdir "$is/$1" "$veri/lumbra-fiyatlar.fods" >/dev/null
    cp "$is/$1/lumbra-fiyatlar.csv" "$veri/$2"
}
donustur 76 lumbra-fiyatlar-utf8.csv
donustur 36 lumbra-fiyatlar-1254.csv
echo "yazıldı: $veri/lumbra-fiyatlar-utf8.csv $veri/lumbra-fiyatlar-1254.csv"
