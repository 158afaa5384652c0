#!/usr/bin/env bash
# A look at the .docx files the tests write, with a real word processor:
# installs LibreOffice Writer (about 85 MB to download) when it is missing,
# runs the document and export tests of test_output keeping their packages,
# converts each to PDF headless and checks with pdftotext that every text
# of it (rows, title, header with its page number, footer) is on the page.
# Run by neither the test command nor CI.
# Usage: tools/docx-look.sh [output folder]   (default build-test/docx-look)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-test/docx-look}"
case "$out" in /*) ;; *) out="$(pwd)/$out" ;; esac

tools/deps.sh --test
missing=()
for p in libreoffice-writer-nogui poppler-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null && sudo="sudo" || { echo "Run as root to install: ${missing[*]}" >&2; exit 1; }
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build-test/build.ninja ]; then
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DTV_SANITIZE=ON -DTV_BUILD_TESTS=ON -DTV_BUILD_BENCH=ON >/dev/null
fi
cmake --build build-test -j3 --target test_output

rm -rf "$out"
mkdir -p "$out/pdf"
TV_DOCX_LOOK_DIR="$out" QT_QPA_PLATFORM=offscreen \
  build-test/tests/output/test_output --gtest_filter="${TV_DOCX_LOOK_FILTER:-Docx*:WordFrame*:WordTapeFile*:WordTableFile*}" >"$out/tests.log" 2>&1 \
  || { echo "test_output failed, see $out/tests.log" >&2; exit 1; }

shopt -s nullglob
files=("$out"/*.docx)
[ ${#files[@]} -gt 0 ] || { echo "No .docx was kept" >&2; exit 1; }
# A profile of its own, so that no user's LibreOffice settings are touched.
profile="file://$out/profile"
soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$out/pdf" "${files[@]}" \
  >"$out/convert.log" 2>&1 || true

bad=0
for docx in "${files[@]}"; do
  name="$(basename "$docx" .docx)"
  pdf="$out/pdf/$name.pdf"
  if [ ! -f "$pdf" ]; then
    echo "NOT CONVERTED  $name"
    bad=1
    continue
  fi
  pdftotext -layout "$pdf" "$out/pdf/$name.txt"
  # Blanks squeezed, so that the layout's column gaps do not count.
  flat="$(tr -s ' \t' ' ' <"$out/pdf/$name.txt")"
  lost=()
  while IFS= read -r piece; do
    [ -z "$piece" ] && continue
    grep -qF -- "$piece" <<<"$flat" || lost+=("$piece")
  done <"$out/$name.expect"
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  if [ ${#lost[@]} -eq 0 ]; then
    echo "ok             $name ($pages page(s))"
  else
    echo "MISSING        $name: ${lost[*]:0:5}"
    bad=1
  fi
done
echo "Packages, PDFs and texts: $out"
exit "$bad"
