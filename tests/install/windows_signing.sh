#!/usr/bin/env bash
# Signing the Windows packages with a throwaway certificate, as packaging/sign_windows.sh signs
# them with a real one: a CA and a code-signing certificate made with openssl in a temporary
# folder, a setup packaged by CPack with them (zlib instead of solid LZMA, for speed), the
# signatures of the setup, of the uninstaller it installs and of the installed program checked by
# osslsigncode against that CA; the signed program starts under wine (Qt's offscreen platform) and
# is ended; the password shows nowhere in CPack's output. Without a certificate the script leaves a
# program as it was; with half of one it refuses.
#   tests/install/windows_signing.sh <build folder of the windows preset> <source folder>
set -euo pipefail
build=$(realpath "${1:?usage: windows_signing.sh <build folder> <source folder>}")
source=$(realpath "${2:?usage: windows_signing.sh <build folder> <source folder>}")
sign=$source/packaging/sign_windows.sh
work=$(mktemp -d)
program=
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "windows_signing: FAILED: $*" >&2; exit 1; }
step() { echo "windows_signing: $*"; }
unset MIRDEX_SIGN_PKCS12 MIRDEX_SIGN_PASSWORD_FILE MIRDEX_SIGN_TIMESTAMP_URL

# Without a certificate nothing changes; half of one is an error, not an unsigned package.
cp "$build/mirdex.exe" "$work/plain.exe"
"$sign" "$work/plain.exe"
cmp -s "$build/mirdex.exe" "$work/plain.exe" || fail "signing without a certificate changed the program"
touch "$work/half"
for half in MIRDEX_SIGN_PKCS12 MIRDEX_SIGN_PASSWORD_FILE; do
  for target in "$work/plain.exe" --check; do
    if refusal=$(env "$half=$work/half" "$sign" "$target" 2>&1); then
      fail "$half alone was accepted ($target)"
    fi
    [[ $refusal == *"go together"* ]] || fail "$half alone was refused for another reason: $refusal"
  done
done
cmp -s "$build/mirdex.exe" "$work/plain.exe" || fail "half a certificate changed the program"

step "making a throwaway CA and code-signing certificate"
cd "$work"
head -c 24 /dev/urandom | base64 | tr -d '\n' >password
quiet() { "$@" >/dev/null 2>&1 || fail "$*"; }
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
  -subj "/CN=Mirdex Test CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign"
quiet openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Mirdex Test Signer"
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature extendedKeyUsage=codeSigning >signer.ext
quiet openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out signer.pem -days 2 \
  -extfile signer.ext
quiet openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -out signer.p12 \
  -passout file:password
export MIRDEX_SIGN_PKCS12=$work/signer.p12 MIRDEX_SIGN_PASSWORD_FILE=$work/password

# Signed by the throwaway signer with SHA-256, and valid against its CA.
verify() {
  local out
  out=$(osslsigncode verify -CAfile "$work/ca.pem" -in "$1" 2>&1) || fail "$2 is not validly signed: $out"
  grep -q 'Subject: /CN=Mirdex Test Signer' <<<"$out" || fail "$2 is signed by someone else: $out"
  grep -q 'Message digest algorithm  : SHA256' <<<"$out" || fail "$2 is not signed with SHA-256: $out"
}

step "packaging a signed setup"
cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/package" \
  -D CPACK_NSIS_COMPRESSOR=zlib >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
grep -rqF "$(cat "$work/password")" "$work/cpack.log" "$work/package" && fail "the password shows in CPack's output"
setup=$(ls "$work"/package/mirdex-*-win64.exe)
verify "$setup" "the setup"

step "installing it for the current user into a folder of its own"
installed=$work/installed
"$build/wine-run" "$setup" /S "/D=Z:${installed//\//\\}" >>"$work/wine.log" 2>&1 \
  || fail "the setup ended with status $?: $(cat "$work/wine.log")"
verify "$installed/Uninstall.exe" "the uninstaller"
verify "$installed/mirdex.exe" "the installed program"

step "starting the signed program"
QT_QPA_PLATFORM=offscreen "$build/wine-run" "$installed/mirdex.exe" >"$work/program.log" 2>&1 &
program=$!
# The program runs until it is asked to close; still running after three seconds, it has started.
sleep 3
kill -0 "$program" 2>/dev/null || { wait "$program" || true; fail "the signed program did not start: $(cat "$work/program.log")"; }
kill "$program"
wait "$program" 2>/dev/null || true
program=

# The uninstaller hands its work to a copy of itself and ends at once; the copy removes the folder.
"$build/wine-run" "Z:${installed//\//\\}\\Uninstall.exe" /S >>"$work/wine.log" 2>&1 \
  || fail "the uninstaller ended with status $?: $(cat "$work/wine.log")"
for _ in $(seq 300); do [[ -e $installed ]] || break; sleep 0.1; done
[[ ! -e $installed ]] || fail "the uninstaller left $installed: $(ls "$installed")"
step "passed"
