#!/usr/bin/env bash
# Picks the few source files of the shipped content out of Debian's wallpaper, clip-art and font
# packages, scales them down and writes them, with their sources and licences, into
# lumvik/resources/curated/. Run once by hand when the selection changes; the outputs are
# committed, so neither CI nor a developer build needs the large source packages.
#
# Needs root (or sudo) for apt-get; installs the source packages, ffmpeg and rsvg-convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/lumvik/resources/curated"

packages=(ffmpeg librsvg2-bin gnome-backgrounds desktop-base openclipart-png
    fonts-lato fonts-open-sans fonts-lobster fonts-comfortaa fonts-league-spartan
    fonts-hosny-amiri fonts-noto-core fonts-lemonada fonts-sil-lateef)
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version() { dpkg-query -W -f='${Version}' "$1"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rm -rf "$out"
mkdir -p "$out/photos" "$out/stickers" "$out/fonts"

# --- photos: wallpapers as JPEGs of 1080 px on the long side ---------------------------------
photos_notes="$out/photos/NOTES.md"
cat >"$photos_notes" <<'EOF'
# Photos

Wallpapers from Debian's wallpaper packages, scaled to 1080 px on the long side and saved as
JPEG (quality about 80) by `scripts/curate-content.sh`. Vector originals were rasterised with
rsvg-convert first. They are the sample photos of the templates and the "photos" background
category, and the sources of the generated moving backgrounds.

| file | package | original | licence |
|---|---|---|---|
EOF

# name  package  original path  licence
photo() {
    local name=$1 pkg=$2 src=$3 licence=$4 input=$3
    if [[ $src == *.svg ]]; then
        rsvg-convert -w 2160 "$src" -o "$tmp/raster.png"
        input="$tmp/raster.png"
    fi
    ffmpeg -v error -y -i "$input" \
        -vf "scale=1080:1080:force_original_aspect_ratio=decrease:flags=lanczos,format=yuvj444p" \
        -q:v 4 -frames:v 1 "$out/photos/$name"
    echo "| $name | $pkg $(version "$pkg") | $src | $licence |" >>"$photos_notes"
}
gb=/usr/share/backgrounds/gnome
gbl="GPL-2+ (package licence in gnome-backgrounds.copyright.txt); artwork by the GNOME design team"
photo photo_dune_sunset.jpg gnome-backgrounds $gb/dune-l.svg "$gbl"
photo photo_dune_dusk.jpg gnome-backgrounds $gb/dune-d.svg "$gbl"
photo photo_drool_ocean.jpg gnome-backgrounds $gb/drool-l.svg "$gbl"
photo photo_drool_ember.jpg gnome-backgrounds $gb/drool-d.svg "$gbl"
photo photo_blobs_wine.jpg gnome-backgrounds $gb/blobs-d.svg "$gbl"
photo photo_truchet_gold.jpg gnome-backgrounds $gb/truchet-l.webp "$gbl"
photo photo_truchet_night.jpg gnome-backgrounds $gb/truchet-d.webp "$gbl"
photo photo_wood_amber.jpg gnome-backgrounds $gb/wood-d.webp "$gbl"
photo photo_hex_violet.jpg gnome-backgrounds $gb/adwaita-d.webp \
    "CC-BY-SA-3.0, (c) 2011 Jakub Steiner (see gnome-backgrounds.copyright.txt)"
photo photo_hex_sky.jpg gnome-backgrounds $gb/adwaita-l.webp \
    "CC-BY-SA-3.0, (c) 2011 Jakub Steiner (see gnome-backgrounds.copyright.txt)"
photo photo_mist_waves.jpg desktop-base \
    /usr/share/desktop-base/futureprototype-theme/wallpaper/contents/images/1920x1080.svg \
    "GPL-2+, (c) 2018 Alex Makas (see desktop-base.copyright.txt)"
cp /usr/share/doc/gnome-backgrounds/copyright "$out/photos/gnome-backgrounds.copyright.txt"
cp /usr/share/doc/desktop-base/copyright "$out/photos/desktop-base.copyright.txt"

# --- stickers: public-domain clip art as PNGs of at most 400 px ------------------------------
stickers_notes="$out/stickers/NOTES.md"
cat >"$stickers_notes" <<'EOF'
# Sticker art

Public-domain clip art from Debian's openclipart-png, scaled to fit 400 x 400 px (alpha kept) by
`scripts/curate-content.sh`. The build animates each one into a sticker movie; the ornaments and
outline art are turned into white silhouettes there so that the sticker filters can colour them.
Licence: Creative Commons Public Domain Dedication, see openclipart.copyright.txt.

| file | package | original |
|---|---|---|
EOF
oc=/usr/share/openclipart/png
sticker() {
    local name=$1 src=$oc/$2
    ffmpeg -v error -y -i "$src" \
        -vf "format=rgba,scale=400:400:force_original_aspect_ratio=decrease:flags=lanczos" \
        -frames:v 1 "$out/stickers/$name"
    echo "| $name | openclipart-png $(version openclipart-png) | $src |" >>"$stickers_notes"
}
sticker art_star.png shapes/stars/estrella_01.png
sticker art_gift.png recreation/holiday/gift04.png
sticker art_fireworks.png recreation/party/fireworks_ganson3.png
sticker art_flourish_double.png decorations/flourish_two_horizontal_01.png
sticker art_flourish_swirl.png decorations/flourish_one_horizontal_01.png
sticker art_corner_tribal.png decorations/left_top_corner_tribal_b_.png
sticker art_bolt.png signs_and_symbols/weather/lightning_icon_benji_par_01.png
sticker art_moon.png science/astronomy/full_moon_dan_gerhards_01.png
sticker art_rose_bouquet.png unsorted/rose.png
sticker art_sakura.png plants/flowers/sakura_01.png
sticker art_tulips.png plants/flowers/tulips_ganson.png
sticker art_rose_line.png plants/flowers/full_bloom_linda_kim_01.png
sticker art_daisy.png plants/flowers/flower1_juliane_krug_01.png
sticker art_blossom.png plants/flowers/flower_03.png
sticker art_balloons.png recreation/party/balloons-aj.png
sticker art_heart_balloons.png recreation/party/heart-ballons_benji_park_01.png
sticker art_balloon_gold.png recreation/party/balloon-yellow-aj.png
sticker art_bubble_round.png shapes/callouts/round_c.png
sticker art_bubble_burst.png shapes/callouts/stared_c.png
sticker art_bubble_cloud.png shapes/callouts/cloud.png
sticker art_banner.png signs_and_symbols/awards/banner_02.png
sticker art_turntable.png recreation/music/vinyl_disc_philippe_coli_01.png
sticker art_boombox.png recreation/music/boombox_linda_kim_01.png
cp /usr/share/doc/openclipart-png/copyright "$out/stickers/openclipart.copyright.txt"

# --- fonts: a few faces copied as they are --------------------------------------------------
fonts_notes="$out/fonts/NOTES.md"
cat >"$fonts_notes" <<'EOF'
# Fonts

Font files copied unchanged from Debian's font packages by `scripts/curate-content.sh`. Each
package's Debian copyright file is kept beside them (`<package>.copyright.txt`), with the full
licence texts OFL.txt (SIL Open Font License 1.1) and Apache-2.0.txt.

| file | package | original | licence |
|---|---|---|---|
EOF
font() {
    local pkg=$1 src=$2 licence=$3
    cp "$src" "$out/fonts/"
    cp "/usr/share/doc/$pkg/copyright" "$out/fonts/$pkg.copyright.txt"
    echo "| $(basename "$src") | $pkg $(version "$pkg") | $src | $licence |" >>"$fonts_notes"
}
font fonts-lato /usr/share/fonts/truetype/lato/Lato-Black.ttf OFL-1.1
font fonts-open-sans /usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf Apache-2.0
font fonts-lobster /usr/share/fonts/opentype/lobster/lobster.otf OFL-1.1
font fonts-comfortaa /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf OFL-1.1
font fonts-league-spartan /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf OFL-1.1
font fonts-hosny-amiri /usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf OFL-1.1
font fonts-noto-core /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf OFL-1.1
font fonts-noto-core /usr/share/fonts/truetype/noto/NotoKufiArabic-Bold.ttf OFL-1.1
font fonts-lemonada /usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf OFL-1.1
font fonts-sil-lateef /usr/share/fonts/opentype/lateef/Lateef-Regular.ttf OFL-1.1
zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz >"$out/fonts/OFL.txt"
cp /usr/share/common-licenses/Apache-2.0 "$out/fonts/Apache-2.0.txt"

du -sh "$out"/* "$out"
