#!/usr/bin/env bash
# The Windows setup program, tried as a user would in a fresh wine prefix on a virtual display, in
# both its install modes. For the current user (/S, the default): the program goes into
# %LOCALAPPDATA%\Programs\Mirdex, its entry into the user's Start menu, its uninstaller is registered
# under HKCU; the installed program starts on Qt's windows platform, Enter in the main window opens
# «Результаты расчета», Esc closes it, Esc and Yes (the default button) end the program; the
# installed NEC-2 engine nec2c.exe reproduces the user's guide's example and has its licence and
# the note of its source beside it. For all users (/S /AllUsers) beside it: Program Files, the
# common Start menu, HKLM. Each uninstaller takes its own installation away and leaves the other
# one as it was; a second setup in the same mode uninstalls the first installation, wherever its
# folder, before it installs. The size of the current user's folder is left in
# <build folder>/setup-test/installed-bytes. The names and the version it expects are the
# packaging's own (CPackConfig.cmake).
#   tests/install/windows_setup.sh <build folder of the windows preset>
set -euo pipefail
fail() { echo "windows_setup: FAILED: $*" >&2; exit 1; }
step() { echo "windows_setup: $*"; }
build=$(realpath "${1:?usage: windows_setup.sh <build folder>}")
source_root=$(realpath "$(dirname "$0")/../..")
setup=$(ls "$build"/package/mirdex-*-win64.exe)
work=$build/setup-test
# A value as the packaging's configuration sets it.
packaging_value() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"; }
title=$(packaging_value CPACK_NSIS_PACKAGE_NAME)
vendor=$(packaging_value CPACK_PACKAGE_VENDOR)
copyright=$(packaging_value CPACK_MIRDEX_COPYRIGHT)
version=$(packaging_value CPACK_PACKAGE_VERSION)
[[ -n $title && -n $vendor && -n $copyright && -n $version ]] || fail "no names in $build/CPackConfig.cmake"
results="Результаты расчета"
question="Закрыть программу?"

# A virtual display and a fresh prefix of its own, from scripts/windows-session, inside which the
# script runs itself again.
if [[ -z ${MIRDEX_SETUP_IN_SESSION:-} ]]; then
  rm -rf "$work"
  mkdir -p "$work"
  export MIRDEX_SETUP_IN_SESSION=1 WINEARCH=win64
  exec "$source_root/scripts/windows-session" --prefix "$work/prefix" --transient -- "$0" "$build"
fi
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
wine64=/usr/lib/wine/wine64
program=
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The face the windows are laid out in, which Windows has and this wine does not find by itself.
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

c_drive=$WINEPREFIX/drive_c
windows_path() { "$wine64" winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
local_appdata=$("$wine64" cmd.exe /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
[[ $local_appdata == C:\\* ]] || fail "wine names no %LOCALAPPDATA% ($local_appdata)"
user_dir="$local_appdata\\Programs\\Mirdex"
machine_dir='C:\Program Files\Mirdex'
user_folder=$(windows_path "$user_dir")
machine_folder=$(windows_path "$machine_dir")
user_menu=$(windows_path "$("$wine64" cmd.exe /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
machine_menu="$c_drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirdex'
settings_key='Software\Mirdex'

# The values of a registry key as reg export writes them (UTF-16), in UTF-8: "Name"="text".
key_values() {
  rm -f "$work/key.reg"
  "$wine64" reg export "$1" 'Z:'"${work//\//\\}"'\key.reg' /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}
# One value of such a listing.
value() { sed -n "s/^\"$2\"=//p" <<<"$1"; }
has_key() { "$wine64" reg query "$1" >/dev/null 2>&1; }
# A text as reg export writes it: in quotes, with \ and " escaped.
reg_text() { printf '"%s"' "$(printf '%s' "$1" | sed 's/[\\"]/\\&/g')"; }

# One installation: its files, its Start-menu entry, its entry in the list of installed programs.
check_installed() {
  local mode=$1 folder=$2 dir=$3 menu=$4 hive=$5
  [[ -f $folder/mirdex.exe ]] || fail "$mode: the program is not in $folder"
  for f in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll libstdc++-6.dll \
           libgcc_s_seh-1.dll libwinpthread-1.dll libjpeg-62.dll platforms/qwindows.dll \
           styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf Uninstall.exe \
           nec2c.exe nec2c-COPYING.txt nec2c-copyright.txt nec2c-source.txt; do
    [[ -f $folder/$f ]] || fail "$mode: $f is not installed"
  done
  [[ -f $menu/$title/$title.lnk ]] || fail "$mode: no Start-menu entry «$title» in $menu"
  local key="$hive\\$uninstall_key"
  has_key "$key" || fail "$mode: no uninstaller registered under $key"
  local values expected
  values=$(key_values "$key")
  for expected in "DisplayName=$(reg_text "$title")" "Publisher=$(reg_text "$vendor")" \
      "DisplayVersion=$(reg_text "$version")" "DisplayIcon=$(reg_text "$dir\\mirdex.exe")" \
      "UninstallString=$(reg_text "\"$dir\\Uninstall.exe\"")" "InstallLocation=$(reg_text "$dir")"; do
    [[ $(value "$values" "${expected%%=*}") == "${expected#*=}" ]] \
      || fail "$mode: ${expected%%=*} under $key is $(value "$values" "${expected%%=*}"), not ${expected#*=}"
  done
  local kb actual
  kb=$(value "$values" EstimatedSize)
  [[ $kb == dword:* ]] || fail "$mode: no EstimatedSize under $key"
  kb=$((16#${kb#dword:}))
  # Both count the files' own sizes, whatever blocks the file system gives them.
  actual=$(( $(du -sk --apparent-size "$folder" | cut -f1) ))
  (( kb > actual * 9 / 10 && kb < actual * 11 / 10 )) \
    || fail "$mode: EstimatedSize is $kb KB, the folder $actual KB"
  step "$mode: installed in $dir, entry in the Start menu, registered under $hive"
}

# Nothing of one installation is left: folder, Start-menu folder, registry keys.
check_removed() {
  local mode=$1 folder=$2 menu=$3 hive=$4
  [[ ! -e $folder ]] || fail "$mode: $folder is left: $(ls "$folder")"
  [[ ! -e $menu/$title ]] || fail "$mode: the Start-menu folder is left: $(ls "$menu/$title")"
  has_key "$hive\\$uninstall_key" && fail "$mode: the uninstaller's registration under $hive is left"
  has_key "$hive\\$settings_key" && fail "$mode: $hive\\$settings_key is left"
  step "$mode: uninstalled, nothing left"
}

# The setup's own version resource, in Russian, as MinGW's resource compiler reads it back
# (its escapes of UTF-16 and octal bytes turned into the characters).
resource=$(x86_64-w64-mingw32-windres -i "$setup" -O rc 2>/dev/null \
  | perl -CS -pe 's/\\x([0-9a-fA-F]{4})/chr(hex($1))/ge; s/\\([0-7]{3})/chr(oct($1))/ge; s/L"/"/g' | tr -d '\0') \
  || fail "no resources in $setup"
IFS=. read -r major minor patch <<<"$version"
for expected in "FILEVERSION $major, $minor, $patch, 0" 'BLOCK "0419' "VALUE \"ProductName\", \"$title\"" \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"CompanyName\", \"$vendor\"" "VALUE \"LegalCopyright\", \"$copyright\""; do
  grep -qF -- "$expected" <<<"$resource" || fail "the setup's version resource lacks $expected"
done
step "the setup names «$title» $version, $vendor, in Russian"

step "installing silently for the current user, into a folder of its own"
# (NSIS takes /D= only unquoted, so the folder's name has no blank.)
first_dir="$local_appdata\\Programs\\MirdexFirst"
first_folder=$(windows_path "$first_dir")
"$wine64" "$setup" /S "/D=$first_dir" || fail "the setup ended with status $?"
wineserver -w
check_installed "current user" "$first_folder" "$first_dir" "$user_menu" HKCU

# A second setup finds the first installation, uninstalls it and installs again, here into the
# default folder.
step "installing silently for the current user again, into the default folder"
"$wine64" "$setup" /S "/D=$user_dir" || fail "the setup ended with status $?"
wineserver -w
[[ ! -e $first_folder ]] || fail "the first installation is left in $first_folder: $(ls "$first_folder")"
check_installed "current user" "$user_folder" "$user_dir" "$user_menu" HKCU
has_key "HKLM\\$uninstall_key" && fail "current user: registered under HKLM too"
du -sb "$user_folder" | cut -f1 >"$work/installed-bytes"

# The NEC-2 engine as installed (stripped, as the packaging leaves it) gives the NEC-2 user's
# guide's log-periodic example as nec2c 1.3 does on Linux, and comes with its licence and the note
# of its source: Debian's source package and the patch. (nec2c takes file names of at most 75
# characters: these are relative to the folder it runs in.)
step "running the installed nec2c.exe on the log-periodic example"
cp "$source_root/tests/sim/data/example5.nec" "$work/example5.nec"
(cd "$work" && "$wine64" "$user_dir\\nec2c.exe" -iexample5.nec -oexample5.out) >/dev/null 2>&1 \
  || fail "the installed nec2c.exe ended with status $?"
example=$(tr -d '\r' <"$work/example5.out")
grep -Eq '^ +1 +3 .* 4\.2325E\+01 -4\.4845E-01 ' <<<"$example" \
  || fail "nec2c.exe gives another input impedance than 42.325 - j0.44845 ohm for example5.nec"
grep -Eq '^ +90\.00 +0\.00 +-999\.99 +9\.75 +9\.75 ' <<<"$example" \
  || fail "nec2c.exe gives another forward gain than 9.75 dB for example5.nec"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$user_folder/nec2c-COPYING.txt" || fail "nec2c-COPYING.txt holds no licence"
grep -q '^License: ' "$user_folder/nec2c-copyright.txt" || fail "nec2c-copyright.txt is not Debian's copyright file"
grep -Fq "Debian's nec2c source package, version " "$user_folder/nec2c-source.txt" \
  || fail "nec2c-source.txt does not say where the source is"
patch=$source_root/packaging/nec2c-windows.patch
[[ $(tail -n "$(wc -l <"$patch")" "$user_folder/nec2c-source.txt") == "$(cat "$patch")" ]] \
  || fail "nec2c-source.txt does not end with packaging/nec2c-windows.patch"
step "nec2c.exe: 42.325 - j0.44845 ohm and 9.75 dB for example5.nec; its licence and source note are there"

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
(cd "$user_folder" && exec "$wine64" "$user_dir\\mirdex.exe") >"$work/program.log" 2>&1 &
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

step "installing silently for all users, beside it"
"$wine64" "$setup" /S /AllUsers || fail "the setup ended with status $?"
wineserver -w
check_installed "all users" "$machine_folder" "$machine_dir" "$machine_menu" HKLM
check_installed "current user" "$user_folder" "$user_dir" "$user_menu" HKCU

step "uninstalling silently for all users"
"$wine64" "$machine_dir\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wineserver -w
check_removed "all users" "$machine_folder" "$machine_menu" HKLM
check_installed "current user" "$user_folder" "$user_dir" "$user_menu" HKCU

step "uninstalling silently for the current user"
"$wine64" "$user_dir\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wineserver -w
check_removed "current user" "$user_folder" "$user_menu" HKCU
step "passed"
