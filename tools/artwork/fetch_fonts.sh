#!/usr/bin/env bash
# Fetches the two published OFL typefaces from npm and writes them into resources/ as TrueType files, with their
# licence texts. Needs npm and fonttools with Brotli (Debian: npm, fonttools, python3-brotli). Only needed to renew
# the fonts: the committed files are what the build uses.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cd "$work"
npm pack --silent @expo-google-fonts/noto-sans-jp@0.4.3 >/dev/null
npm pack --silent @fontsource/doppio-one@5.3.0 >/dev/null
mkdir noto doppio
tar xzf expo-google-fonts-noto-sans-jp-*.tgz -C noto
tar xzf fontsource-doppio-one-*.tgz -C doppio

cp noto/package/500Medium/NotoSansJP_500Medium.ttf "$root/resources/NotoSansJP-Medium.ttf"
cp noto/package/LICENSE_FONT "$root/resources/OFL-NotoSansJP.txt"

# Fontsource publishes Doppio One as WOFF2; its Latin file holds every glyph of Basic Latin and Latin-1. Unpacking
# the WOFF2 into a plain TrueType file changes no outline; the timestamp is kept so the output is reproducible.
python3 - doppio/package/files/doppio-one-latin-400-normal.woff2 "$root/resources/DoppioOne-Regular.ttf" <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], recalcTimestamp=False)
font.flavor = None
font.save(sys.argv[2])
PY
cp doppio/package/LICENSE "$root/resources/OFL-DoppioOne.txt"
