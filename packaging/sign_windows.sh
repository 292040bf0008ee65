#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (SHA-256) when the environment names a
# certificate: MIRDEX_SIGN_PKCS12, a PKCS#12 file with the key and its chain, and
# MIRDEX_SIGN_PASSWORD_FILE, the file holding its password (read by osslsigncode itself, so that the
# password is on no command line and in no log). MIRDEX_SIGN_TIMESTAMP_URL, when set, names an
# RFC 3161 time-stamp server, so that the signature outlives the certificate. Without a certificate
# it changes nothing. The packaging calls it for the program, the uninstaller and the setup.
# With --check it only checks the certificate the environment names, as signing would, and signs
# nothing.
#   packaging/sign_windows.sh <program.exe> [description]
#   packaging/sign_windows.sh --check
set -euo pipefail
usage="usage: sign_windows.sh <program.exe> [description] | --check"
file=${1:?$usage}
description=${2:-}
pkcs12=${MIRDEX_SIGN_PKCS12:-}
password_file=${MIRDEX_SIGN_PASSWORD_FILE:-}

[[ -z $pkcs12 && -z $password_file ]] && exit 0
fail() { echo "sign_windows: $*" >&2; exit 1; }
[[ -n $pkcs12 && -n $password_file ]] || fail "MIRDEX_SIGN_PKCS12 and MIRDEX_SIGN_PASSWORD_FILE go together"
[[ -r $pkcs12 ]] || fail "cannot read the certificate $pkcs12"
[[ -r $password_file ]] || fail "cannot read the password file $password_file"
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (apt-get install osslsigncode)"
[[ $file == --check ]] && exit 0

args=(sign -pkcs12 "$pkcs12" -readpass "$password_file" -h sha256)
[[ -n $description ]] && args+=(-n "$description")
[[ -n ${MIRDEX_SIGN_TIMESTAMP_URL:-} ]] && args+=(-ts "$MIRDEX_SIGN_TIMESTAMP_URL")
signed=$file.signed
rm -f "$signed"
# osslsigncode's own messages name no secret; they are shown only when it fails.
if ! log=$(osslsigncode "${args[@]}" -in "$file" -out "$signed" 2>&1); then
  rm -f "$signed"
  fail "signing $file failed: $log"
fi
mv -f "$signed" "$file"
