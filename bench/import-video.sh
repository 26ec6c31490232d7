#!/bin/sh
# Times the editor's import of a 60 s 1080p phone movie as a new layer (the pick to the layer
# added, and to the first preview frame after it) and the same transcode by the ffmpeg command
# with the export's settings (fitted within 1920x1080, x264 "veryfast" CRF 20 with at most 4
# threads, yuv420p, AAC 192 kb/s 44.1 kHz stereo, QuickTime).
#
#     bench/import-video.sh [BUILD_DIR] [MOVIE]
#
# Without MOVIE it makes one with ffmpeg: 1920x1080 at 30 frames a second, H.264 at about
# 16 Mb/s with AAC sound, as a phone records. Needs Xvfb (xvfb-run) or a display.
set -eu
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
movie=${2:-$work/phone.mp4}
if [ ! -f "$movie" ]; then
    ffmpeg -v error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30" -f lavfi \
        -i "sine=frequency=440:sample_rate=48000" -t 60 -c:v libx264 -preset fast -b:v 16M \
        -pix_fmt yuv420p -c:a aac -b:a 192k "$movie"
fi
mkdir -p "$work/documents"
export LUMVIK_DOCUMENTS="$work/documents"
run="$build/tests/editor/imports/editor_imports_harness"
if [ -z "${DISPLAY:-}" ]; then run="xvfb-run -a -s \"-screen 0 1280x900x24\" $run"; fi
echo "lumvik import:"
eval "$run --bench \"$movie\"" | sed 's/^/  /'
threads=$(nproc); [ "$threads" -gt 4 ] && threads=4
start=$(date +%s.%N)
ffmpeg -v error -y -i "$movie" -vf "scale='min(1920,iw)':'min(1080,ih)':force_original_aspect_ratio=decrease" \
    -c:v libx264 -preset veryfast -crf 20 -threads "$threads" -pix_fmt yuv420p \
    -c:a aac -b:a 192k -ar 44100 -ac 2 -f mov "$work/ffmpeg.mov"
end=$(date +%s.%N)
echo "ffmpeg command:"
echo "  seconds: $(echo "$end - $start" | bc)"
