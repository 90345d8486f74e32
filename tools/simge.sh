#!/usr/bin/env bash
# Draws the icon set pages/simge/: for every application key a Windows icon KEY.ico
# (16, 24, 32, 48, 64, 128 and 256 px, 32-bit BGRA) and a 96 x 96 KEY.png for the pages.
#
# Every application gets a rounded tile in a colour of its own with its initials in
# white; tevako is the suite's brand and keeps the TEVAKO red. The output is
# byte-for-byte reproducible: run the script again and git sees no change.
#
# Needs: ImageMagick 6 (/usr/bin/convert), icoutils (icotool), fonts-dejavu-core.
#
# Usage: tools/simge.sh            (writes into pages/simge/ of this repository)
set -euo pipefail
export LC_ALL=C

kok=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
hedef="$kok/pages/simge"

# Always Debian's own ImageMagick: another `convert` earlier on PATH (a local build,
# a wrapper) may draw slightly differently, and the committed files must match what
# a fresh Debian machine produces.
IM=/usr/bin/convert
YAZI=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ICOTOOL=$(command -v icotool || true)

eksik=()
[[ -x $IM ]] || eksik+=("imagemagick ($IM)")
[[ -r $YAZI ]] || eksik+=("fonts-dejavu-core ($YAZI)")
[[ -n $ICOTOOL ]] || eksik+=("icoutils (icotool)")
if ((${#eksik[@]})); then
	printf 'simge.sh: eksik paket: %s\n' "${eksik[@]}" >&2
	exit 1
fi

# key | base colour | letters on large tiles | letter on 16/24 px tiles
#
# The colours walk round the colour wheel so that neighbours on the launcher page
# never look alike, and are deep enough for big bold white letters (saltor's gold is
# the lightest; its letters get the same drop shadow as the others). kuvra and koravi
# share the K at small sizes, so they are kept far apart in colour (blue / slate).
UYGULAMALAR=(
	"kuvra   #2563eb KU K"
	"nalsu   #e8590c NA N"
	"ravlo   #7c3aed RA R"
	"dirkano #3730a3 DI D"
	"ubra    #0f766e UB U"
	"saltor  #ca8a04 SA S"
	"gemtar  #4d7c0f GE G"
	"palvi   #16a34a PA P"
	"hesvan  #0891b2 HE H"
	"vko     #c026d3 VE V"
	"tevako  #e11d2e T  T"
	"lumbra  #be185d LU L"
	"koravi  #475569 KO K"
)

# renk_karistir HEX HEDEF PAY: mixes colour HEX towards HEDEF (0 black, 255 white) by
# PAY per cent, with integer arithmetic so the result never depends on the locale.
renk_karistir() {
	local hex=${1#\#} hedef=$2 pay=$3 sonuc='#' i c
	for i in 0 2 4; do
		c=$((16#${hex:i:2}))
		c=$(((c * (100 - pay) + hedef * pay + 50) / 100))
		sonuc+=$(printf '%02x' "$c")
	done
	printf '%s' "$sonuc"
}

# karo BOYUT RENK HARF CIKTI: draws one tile of BOYUT x BOYUT pixels as 32-bit RGBA PNG.
#
# The tile is drawn four times larger and averaged down (box filter), which gives clean
# anti-aliased corners and letters without the ringing a sharper filter would leave on
# the transparent edge. The margin and the letters' top-left corner are put on whole
# pixels of the final size, so that straight edges stay sharp instead of smearing over
# two pixels; that matters most at 16 and 24 px. Small tiles fill their whole square
# and carry one big letter; from 32 px on, the tile keeps a thin transparent margin so
# that it sits among other icons at the same visual weight, and from 48 px on the
# letters get a soft drop shadow.
karo() {
	local boyut=$1 renk=$2 harf=$3 cikti=$4
	local m=$((boyut * 4)) # side of the large drawing; all lengths below are in its pixels
	local ust alt bosluk kenar sag yaricap yukseklik puan
	ust=$(renk_karistir "$renk" 255 16)
	alt=$(renk_karistir "$renk" 0 18)

	# The margin is about 3 % of the side, rounded to whole pixels of the final size
	# (hence divide first, then scale by 4).
	if ((boyut >= 32)); then
		# shellcheck disable=SC2017
		bosluk=$(((boyut * 3 + 50) / 100 * 4))
	else
		bosluk=0
	fi
	kenar=$((m - 2 * bosluk))
	sag=$((m - bosluk - 1))
	yaricap=$((kenar * 22 / 100))

	# Letter size from the wanted cap height; DejaVu Sans Bold capitals are 0.729 em.
	if ((${#harf} == 1)); then
		if ((boyut < 32)); then yukseklik=$((kenar * 58 / 100)); else yukseklik=$((kenar * 46 / 100)); fi
	else
		yukseklik=$((kenar * 33 / 100))
	fi
	puan=$((yukseklik * 1000 / 729))

	local yazi="$gecici/yazi.png" gw gh x y
	"$IM" -background none -fill white -font "$YAZI" -pointsize "$puan" label:"$harf" \
		-trim +repage "$yazi"
	read -r gw gh < <("$IM" "$yazi" -format '%w %h\n' info:)
	# Centred, then rounded to a whole final pixel (4 pixels of the large drawing).
	# shellcheck disable=SC2017
	x=$(((m - gw + 4) / 8 * 4))
	# shellcheck disable=SC2017
	y=$(((m - gh + 4) / 8 * 4))

	# The shadow layer gets a transparent border first so the blur is not cut off at
	# the edges of the tightly trimmed letters.
	local -a golge=()
	if ((boyut >= 48)); then
		local bulanik=$((m / 100)) pay=$((m / 50))
		golge=(
			\( "$yazi" -fill black -colorize 100 -channel A -evaluate multiply 0.28 +channel
			-bordercolor none -border "$pay" -blur "0x$bulanik" \)
			-geometry "+$((x - pay))+$((y - pay + m * 12 / 1000))" -compose over -composite
		)
	fi

	"$IM" -size "${m}x${m}" "gradient:$ust-$alt" \
		\( -size "${m}x${m}" xc:black -fill white \
		-draw "roundrectangle $bosluk,$bosluk $sag,$sag $yaricap,$yaricap" \) \
		-alpha off -compose copyopacity -composite \
		"${golge[@]}" \
		"$yazi" -geometry "+$x+$y" -compose over -composite \
		-filter box -resize "${boyut}x${boyut}" \
		-strip -define png:exclude-chunks=date,time PNG32:"$cikti"
}

gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT
mkdir -p "$hedef"

for satir in "${UYGULAMALAR[@]}"; do
	read -r anahtar renk harf kisa <<<"$satir"
	kareler=()
	for boyut in 16 24 32 48 64 128; do
		if ((boyut < 32)); then h=$kisa; else h=$harf; fi
		karo "$boyut" "$renk" "$h" "$gecici/$anahtar-$boyut.png"
		kareler+=("$gecici/$anahtar-$boyut.png")
	done
	karo 256 "$renk" "$harf" "$gecici/$anahtar-256.png"
	# 16-128 go in as ordinary 32-bit BMP frames (alpha plus AND mask, read by every
	# Windows); the 256 frame is stored as the PNG itself, as Windows Vista and later
	# accept, because as a bitmap it alone would weigh 256 KiB per icon.
	"$ICOTOOL" -c -b 32 -o "$gecici/$anahtar.ico" "${kareler[@]}" -r "$gecici/$anahtar-256.png"
	mv "$gecici/$anahtar.ico" "$hedef/$anahtar.ico"
	karo 96 "$renk" "$harf" "$hedef/$anahtar.png"
done
