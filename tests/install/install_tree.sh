#!/usr/bin/env bash
# Checks of `cmake --install` into a temporary DESTDIR with the prefix /usr.
#   install_tree.sh install BUILD_DIR DESTDIR   installs afresh (the fixture of the others)
#   install_tree.sh files DESTDIR APP_ID        every file in its place and of the right kind
#   install_tree.sh desktop DESTDIR APP_ID      the desktop entry is valid and names what is there
#   install_tree.sh metainfo DESTDIR APP_ID VERSION
#                                               the metainfo and the whole tree pass AppStream's
#                                               validator, and the newest release is VERSION
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

command=$1
shift

case $command in
install)
  build=$1 destdir=$2
  rm -rf "$destdir"
  DESTDIR=$destdir cmake --install "$build" --prefix /usr
  ;;

files)
  destdir=$1 id=$2
  share=$destdir/usr/share
  # Path, then what file(1) must say about it.
  expected=(
    "$destdir/usr/bin/mirdex"                        "ELF 64-bit LSB pie executable"
    "$share/applications/$id.desktop"                "text"
    "$share/metainfo/$id.metainfo.xml"               "XML"
    "$share/icons/hicolor/16x16/apps/$id.png"        "PNG image data, 16 x 16"
    "$share/icons/hicolor/24x24/apps/$id.png"        "PNG image data, 24 x 24"
    "$share/icons/hicolor/32x32/apps/$id.png"        "PNG image data, 32 x 32"
    "$share/icons/hicolor/48x48/apps/$id.png"        "PNG image data, 48 x 48"
  )
  for ((i = 0; i < ${#expected[@]}; i += 2)); do
    path=${expected[i]} kind=${expected[i + 1]}
    [[ -f $path ]] || fail "not installed: ${path#"$destdir"}"
    description=$(file -b "$path")
    [[ $description == *"$kind"* ]] || fail "${path#"$destdir"} is \"$description\", not \"$kind\""
  done
  [[ -x $destdir/usr/bin/mirdex ]] || fail "/usr/bin/mirdex is not executable"
  # Nothing else: no libraries, headers or test programs in the tree.
  count=$(find "$destdir" -type f | wc -l)
  ((count == ${#expected[@]} / 2)) || { find "$destdir" -type f >&2; fail "$count files installed, not $((${#expected[@]} / 2))"; }
  ;;

desktop)
  destdir=$1 id=$2
  entry=$destdir/usr/share/applications/$id.desktop
  # The validator exits 0 on warnings; only hints are acceptable here.
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  if grep -E ': (error|warning):' <<<"$report"; then fail "desktop-file-validate found problems"; fi
  [[ -n $report ]] && echo "$report"
  value() { sed -n "s/^$1=//p" "$entry"; }
  [[ $(value Exec) == mirdex ]] || fail "Exec is \"$(value Exec)\""
  [[ -x $destdir/usr/bin/$(value Exec) ]] || fail "Exec names no installed program"
  [[ $(value Icon) == "$id" ]] || fail "Icon is \"$(value Icon)\", not the application id"
  [[ $(value Name) == "Расчет логопериодической антенны" ]] || fail "Name is \"$(value Name)\""
  [[ -n $(value GenericName) && -n $(value Comment) ]] || fail "GenericName or Comment is missing"
  [[ $(value Categories) == *HamRadio* ]] || fail "Categories lack HamRadio"
  # Qt gives the window the class of the program file's name; by it a desktop on X11 finds the
  # running program's entry (its icon and name in the task bar).
  [[ $(value StartupWMClass) == "$(value Exec)" ]] || fail "StartupWMClass is \"$(value StartupWMClass)\""
  ;;

metainfo)
  destdir=$1 id=$2 version=$3
  metainfo=$destdir/usr/share/metainfo/$id.metainfo.xml
  appstreamcli validate --no-net --strict "$metainfo"
  # The tree as a whole: the launchable's desktop entry and the icon are found next to it.
  appstreamcli validate-tree --no-net --strict "$destdir/usr"
  grep -q "<id>$id</id>" "$metainfo" || fail "the component id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the launchable is not $id.desktop"
  newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [[ $newest == "$version" ]] || fail "the newest release is \"$newest\", the project is $version"
  ;;

*)
  fail "unknown command $command"
  ;;
esac
