#!/usr/bin/env bash
# Builds the Debian package from the already-built tree and checks it with dpkg-deb: the control
# fields, the dependencies that dpkg-shlibdeps found, and the exact list of files.
#   deb_package.sh BUILD_DIR OUT_DIR VERSION APP_ID
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

build=$1 out=$2 version=$3 id=$4
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$out/mirdex_${version}_$arch.deb
[[ -f $deb ]] || { ls -R "$out" >&2; fail "no $(basename "$deb")"; }

# Field, then the value it must have.
fields=(
  Package      mirdex
  Version      "$version"
  Architecture "$arch"
  Section      hamradio
  Priority     optional
)
for ((i = 0; i < ${#fields[@]}; i += 2)); do
  actual=$(dpkg-deb -f "$deb" "${fields[i]}")
  [[ $actual == "${fields[i + 1]}" ]] || fail "${fields[i]} is \"$actual\", not \"${fields[i + 1]}\""
done
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no Maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no Description"

# The libraries the program links, each of which dpkg-shlibdeps must have turned into a
# dependency with a version; a hand-written list would drift from what the binary needs.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo; do
  name=${package//+/\\+}
  grep -Eq "(^|, )$name \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks a versioned $package"
done
if grep -Eq 'gtest|gmock|benchmark|-dev' <<<"$depends"; then fail "Depends names a build-only package"; fi
# The NEC-2 engine, a program the simulation window starts rather than a library it links.
grep -Eq '(^|, )nec2c \(>= 1\.3\)(,|$)' <<<"$depends" || fail "Depends lacks nec2c (>= 1.3)"
# libcups is found at run time among the libraries Qt's print plugin has loaded; linking it would
# load it and a dozen more at every start.
if grep -Eq '(^|, )libcups2( |,|$)' <<<"$depends"; then fail "the program links libcups"; fi
# What the program uses but does not link: the Russian standard buttons and the Tahoma face.
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-translations-l10n fonts-wine; do
  grep -Eq "(^|, )$package(,|$)" <<<"$recommends" || fail "Recommends lacks $package"
done

# Every file, and nothing more, all owned by root; the program executable for everyone.
share=./usr/share
expected=(
  ./usr/bin/mirdex
  "$share/applications/$id.desktop"
  "$share/icons/hicolor/16x16/apps/$id.png"
  "$share/icons/hicolor/24x24/apps/$id.png"
  "$share/icons/hicolor/32x32/apps/$id.png"
  "$share/icons/hicolor/48x48/apps/$id.png"
  "$share/metainfo/$id.metainfo.xml"
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] || fail "the package holds:"$'\n'"$files"$'\n'"instead of:"$'\n'"$wanted"
if awk '$2 != "root/root"' <<<"$listing" | grep .; then fail "files not owned by root"; fi
grep -Eq '^-rwxr-xr-x .* \./usr/bin/mirdex$' <<<"$listing" || fail "/usr/bin/mirdex is not mode 755"

# A packaged program carries no debugging symbols.
dpkg-deb -x "$deb" "$out/root"
[[ $(file -b "$out/root/usr/bin/mirdex") == *", stripped"* ]] || fail "/usr/bin/mirdex is not stripped"
