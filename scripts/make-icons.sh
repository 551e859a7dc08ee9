#!/usr/bin/env bash
# Draws the game's icon from its own pixels: the replay tool plays
# docs/play.txt to frame 100, where the ship climbs on a slanting stream of
# dust, and 24 x 24 pixels around the ship become the source image. From it
# come the hicolor sizes (whole-pixel enlargements on the playfield's white,
# framed in the rock's grey), a scalable SVG, the Windows .ico and the BMP the
# Linux program compiles in as its window icon.
#   make-icons.sh DRELK-REPLAY [OUT_DIR]   (OUT_DIR defaults to packaging/icons)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
replay=${1:?usage: make-icons.sh DRELK-REPLAY [OUT_DIR]}
out=${2:-$root/packaging/icons}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

crop=24x24+99+111
frame=100
sizes=(16 22 24 32 48 64 128 256)
rock='rgb(96,96,96)'

"$replay" --input "$root/docs/play.txt" --frames $frame --png "$work/frame.png"
mkdir -p "$out"
# -strip and a fixed date keep the files the same from run to run.
png_options=(-strip -define png:exclude-chunks=date,time)
convert "$work/frame.png" -crop $crop +repage "${png_options[@]}" "$out/drelk-icon-source.png"

# The art fills the inside of a one-pixel frame: enlarged by the largest whole
# factor that fits, centred; sizes below the source's own are averaged down.
for size in "${sizes[@]}"; do
    inner=$((size - 2))
    factor=$((inner / 24))
    dir=$out/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    if ((factor >= 1)); then
        scale=(-filter point -resize $((24 * factor))x$((24 * factor)))
    else
        scale=(-filter box -resize ${inner}x${inner})
    fi
    convert "$out/drelk-icon-source.png" "${scale[@]}" -background white -gravity center \
        -extent ${inner}x${inner} -bordercolor "$rock" -border 1 "${png_options[@]}" "$dir/drelk.png"
done

# The scalable icon: one square per pixel that is not the playfield's white.
mkdir -p "$out/hicolor/scalable/apps"
{
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 26 26" shape-rendering="crispEdges">'
    echo "<rect x=\"0.5\" y=\"0.5\" width=\"25\" height=\"25\" fill=\"#fff\" stroke=\"#606060\"/>"
    convert "$out/drelk-icon-source.png" -depth 8 txt:- | awk -F'[,: ]+' '
        /^#/ { next }
        { x = $1; y = $2; colour = $0; sub(/.*#/, "", colour); colour = substr(colour, 1, 6)
          if (colour != "FFFFFF")
              printf "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"#%s\"/>\n", x + 1, y + 1, colour }'
    echo '</svg>'
} >"$out/hicolor/scalable/apps/drelk.svg"

ico_images=()
for size in 16 24 32 48 64 256; do
    ico_images+=("$out/hicolor/${size}x${size}/apps/drelk.png")
done
convert "${ico_images[@]}" "$out/drelk.ico"
# 24-bit, without the headers that carry alpha masks: SDL reads it plainly.
convert "$out/hicolor/64x64/apps/drelk.png" -type TrueColor BMP3:"$out/drelk-window.bmp"
