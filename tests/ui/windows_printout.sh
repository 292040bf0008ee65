#!/usr/bin/env bash
# Reads back the print job that the Windows test WindowsPrintJob left in a folder: printout.ps, as
# the print system got it, and printout.window, the size of the window it printed. Turned into a
# PDF by Ghostscript, as a PDF printer does, the job must be one page that holds one picture, as
# many pixels wide and high as the window, at 96 pixels per inch: the window at its on-screen size.
#   tests/ui/windows_printout.sh <folder>
set -euo pipefail
(($# == 1)) || { echo "usage: tests/ui/windows_printout.sh <folder>" >&2; exit 2; }
folder=$1
fail() {
  echo "windows_printout: $*" >&2
  exit 1
}
for tool in gs pdfinfo pdfimages; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages ghostscript and poppler-utils)"
done
[[ -s $folder/printout.ps && -s $folder/printout.window ]] ||
  fail "no printout in $folder: WindowsPrintJob did not print"
read -r width height <"$folder/printout.window"

pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$pdf" "$folder/printout.ps"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 1 ]] || fail "$pages pages, not one"
# After two lines of header, one line per picture: page num type width height color comp bpc enc
# interp object ID x-ppi y-ppi size ratio.
mapfile -t pictures < <(pdfimages -list "$pdf" | tail -n +3)
((${#pictures[@]} == 1)) || fail "${#pictures[@]} pictures, not one: $(pdfimages -list "$pdf")"
read -r _ _ _ w h _ _ _ _ _ _ _ xppi yppi _ <<<"${pictures[0]}"
[[ $w == "$width" && $h == "$height" ]] || fail "the picture is $w x $h pixels, the window $width x $height"
[[ $xppi == 96 && $yppi == 96 ]] || fail "the picture stands at $xppi x $yppi pixels per inch, not 96"
echo "windows_printout: one page, the window's $w x $h pixels at 96 pixels per inch"
