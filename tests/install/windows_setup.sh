#!/usr/bin/env bash
# The Windows setup program, tried as a user would in a fresh wine prefix on a virtual display:
# it installs silently, puts its entry into the Start menu and registers its uninstaller; the
# installed program starts on Qt's windows platform, Enter in the main window opens «Результаты
# расчета», Esc closes it, Esc and Yes (the default button) end the program; the uninstaller takes
# everything away again.
#   tests/install/windows_setup.sh <build folder of the windows preset>
set -euo pipefail
build=$(realpath "${1:?usage: windows_setup.sh <build folder>}")
setup=$(ls "$build"/package/mirdex-*-win64.exe)
work=$build/setup-test
title="Расчет логопериодической антенны"
results="Результаты расчета"
question="Закрыть программу?"

fail() { echo "windows_setup: FAILED: $*" >&2; exit 1; }
step() { echo "windows_setup: $*"; }

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
wine64=/usr/lib/wine/wine64

# A virtual display of its own; the first free number is the one Xvfb reports.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
program=
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")

"$wine64" wineboot -i >/dev/null 2>&1
# The face the windows are laid out in, which Windows has and this wine does not find by itself.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

c_drive=$WINEPREFIX/drive_c
folder="$c_drive/Program Files/Mirdex"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirdex'
entry() { find "$c_drive/ProgramData/Microsoft/Windows/Start Menu" "$c_drive/users" \
  -name "$title.lnk" 2>/dev/null; }

step "installing silently"
"$wine64" "$setup" /S
wineserver -w
[[ -f $folder/mirdex.exe ]] || fail "the program is not in $folder"
for f in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll libjpeg-62.dll platforms/qwindows.dll \
         styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf Uninstall.exe; do
  [[ -f $folder/$f ]] || fail "$f is not installed"
done
[[ -n $(entry) ]] || fail "no Start-menu entry «$title»"
"$wine64" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 \
  || fail "no uninstaller registered under $uninstall_key"
step "installed: $(entry | sed "s|$c_drive|C:|")"

# xdotool takes a regular expression for the title: this one matches exactly the text.
exactly() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.*^$?+(){}|]/\\&/g')"; }
# The window whose title is exactly this text, once it is shown.
window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$(exactly "$1")" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && { echo "$id"; return; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 300); do
    [[ -z $(xdotool search --onlyvisible --name "$(exactly "$1")" 2>/dev/null || true) ]] && return
    sleep 0.1
  done
  return 1
}
press() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; xdotool key --clearmodifiers "$2"; }

step "starting the installed program"
(cd "$folder" && exec "$wine64" 'C:\Program Files\Mirdex\mirdex.exe') >"$work/program.log" 2>&1 &
program=$!
main=$(window "$title") || fail "the main window «$title» did not appear"
press "$main" Return
shown=$(window "$results") || fail "Enter did not open «$results»"
press "$shown" Escape
gone "$results" || fail "Esc did not close «$results»"
press "$main" Escape
asked=$(window "$question") || fail "Esc did not ask «$question»"
press "$asked" Return
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end after Yes"
wait "$program" || fail "the program ended with status $?"
program=
step "the program opened «$results» and ended after «$question» Yes"

step "uninstalling silently"
"$wine64" "$folder/Uninstall.exe" /S
wineserver -w
[[ ! -e $folder ]] || fail "$folder is left: $(ls "$folder")"
[[ -z $(entry) ]] || fail "the Start-menu entry is left"
"$wine64" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller's registration is left"
step "passed"
