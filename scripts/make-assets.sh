#!/usr/bin/env bash
# Renders the packaged pictures in assets/images from the drawings in assets/src.
#
#   assets/src/NAME.svg        -> assets/images/NAME.png (size from the table below)
#   assets/src/payments.svg.in -> assets/images/payments.gif (frame template, animated)
#   assets/src/app-icon.svg    -> assets/icons/app-icon-N.png (the installed desktop icon sizes)
#
# Tools (Debian packages): rsvg-convert (librsvg2-bin) and ImageMagick 6 (imagemagick).
# ImageMagick is called as /usr/bin/convert on purpose; other "convert" programs on PATH
# are not ImageMagick. The rendered files are committed, so building the app never needs
# these tools; run this script again only after editing a drawing. Safe to re-run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
src=$root/assets/src
out=$root/assets/images
RSVG=${RSVG:-rsvg-convert}
IM=${IM:-/usr/bin/convert}

die() { echo "make-assets: $*" >&2; exit 1; }
command -v "$RSVG" >/dev/null 2>&1 || die "rsvg-convert not found (apt-get install librsvg2-bin)"
[ -x "$IM" ] || die "$IM not found (apt-get install imagemagick)"
"$IM" -version 2>/dev/null | grep -q ImageMagick || die "$IM is not ImageMagick"

# Output size of every still picture, WIDTHxHEIGHT.
declare -A size=(
  [orvo-1]=512x512
  [app-icon]=64x64
  [no-image]=256x128
  [mastercard]=256x160
  [hero]=700x700
  [due_date]=500x500
  [pay]=96x96
  [wallet]=96x96
  [bill]=96x96
  [calendar]=96x96
  [us-flag]=60x32
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# Render to a temporary file first so a failed render never leaves a half-written image.
render() { # svg width height png [extra rsvg args...]
  local svg=$1 w=$2 h=$3 png=$4
  shift 4
  "$RSVG" --width "$w" --height "$h" "$@" --output "$tmp/render.png" "$svg"
  mv "$tmp/render.png" "$png"
}

for svg in "$src"/*.svg; do
  name=$(basename "$svg" .svg)
  geom=${size[$name]:-}
  [ -n "$geom" ] || die "no output size listed for $name.svg; add it to the size table"
  render "$svg" "${geom%x*}" "${geom#*x}" "$out/$name.png"
  echo "  $name.png ($geom)"
done

# The desktop icon in the fixed sizes that launchers and task bars ask for; the installed icon
# theme also gets the SVG itself, so any other size is drawn from the drawing, not scaled pixels.
icons=$root/assets/icons
mkdir -p "$icons"
for px in 16 24 32 48 64 128 256 512; do
  render "$src/app-icon.svg" "$px" "$px" "$icons/app-icon-$px.png"
done
echo "  icons/app-icon-{16..512}.png"

# payments.gif: each frame is the template with its tokens filled in, rendered over a pale
# olive matte close to the intro page's background; afterwards exactly that matte colour is
# made transparent, so anti-aliased edges blend into the page instead of showing a fringe.
matte='#E9ECCB'
# delay(1/100 s)  row1-x row1-alpha  row2-x row2-alpha  row3-x row3-alpha
#                 badge-alpha badge-scale check-dash-offset
frames=(
  "45  110 0    110 0    110 0    0 0.5  34"
  "8   48  0.6  110 0    110 0    0 0.5  34"
  "8   0   1    110 0    110 0    0 0.5  34"
  "8   0   1    48  0.6  110 0    0 0.5  34"
  "8   0   1    0   1    110 0    0 0.5  34"
  "8   0   1    0   1    48  0.6  0 0.5  34"
  "10  0   1    0   1    0   1    0 0.5  34"
  "8   0   1    0   1    0   1    1 0.6  34"
  "8   0   1    0   1    0   1    1 1.12 24"
  "8   0   1    0   1    0   1    1 1    12"
  "8   0   1    0   1    0   1    1 1    0"
  "150 0   1    0   1    0   1    1 1    0"
)
n=${#frames[@]}
gif_args=()
for i in "${!frames[@]}"; do
  read -r delay r1 o1 r2 o2 r3 o3 bo cs cd <<<"${frames[$i]}"
  # the coin and the receipt bob gently, in opposite phase, over one loop
  cy=$(awk -v i="$i" -v n="$n" 'BEGIN{printf "%.2f", -5*sin(6.283185*i/n)}')
  by=$(awk -v i="$i" -v n="$n" 'BEGIN{printf "%.2f", 4*sin(6.283185*i/n)}')
  frame=$tmp/frame-$(printf '%02d' "$i")
  sed -e "s/@R1@/$r1/; s/@O1@/$o1/; s/@R2@/$r2/; s/@O2@/$o2/; s/@R3@/$r3/; s/@O3@/$o3/" \
      -e "s/@BO@/$bo/; s/@CS@/$cs/; s/@CD@/$cd/; s/@CY@/$cy/; s/@BY@/$by/" \
      "$src/payments.svg.in" > "$frame.svg"
  if grep -q '@[A-Z0-9]*@' "$frame.svg"; then die "unfilled token in payments frame $i"; fi
  render "$frame.svg" 300 300 "$frame.png" --background-color "$matte"
  gif_args+=(-delay "$delay" "$frame.png")
done
"$IM" -dispose Background "${gif_args[@]}" -alpha set -transparent "$matte" \
  -loop 0 "$tmp/payments.gif"
mv "$tmp/payments.gif" "$out/payments.gif"
echo "  payments.gif ($n frames)"
