#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: deb_package.sh BUILD_DIR APP_ID VERSION
# Builds the Debian package into a temporary folder, checks its control fields, lets lintian judge
# it, unpacks it there and checks the unpacked tree. Nothing is installed into the system.
set -euo pipefail
build=$1 app_id=$2 version=$3
source "$(dirname "$0")/check_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >/dev/null
arch=$(dpkg --print-architecture)
deb=$tmp/tarvilo_${version}_$arch.deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarvilo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"

# Each dependency alone, without its version condition.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 \
              fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
    grep -qx -- "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done
# Qt's Wayland plugin lets a Wayland session run the editor natively.
grep -qw qt6-wayland <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"

# Everything belongs to root and lives under /usr.
contents=$(dpkg-deb --contents "$deb")
if grep -v ' root/root ' <<<"$contents"; then fail "files not owned by root"; fi
if awk '{ print $6 }' <<<"$contents" | grep -v -e '^\./$' -e '^\./usr/'; then
    fail "files outside /usr"
fi

# Debian's own checker; its information tags are hints, every error and warning is a fault.
# (Run as root it says so on standard error, which is no finding.)
findings=$(lintian --fail-on error,warning "$deb" 2>/dev/null) ||
    fail "lintian finds errors or warnings:"$'\n'"$findings"
[ -z "$findings" ] || echo "$findings"

dpkg-deb --extract "$deb" "$tmp/root"
check_tree "$tmp/root" "$app_id" "$version"
# lintian takes the changelog's form, not its version.
zcat "$tmp/root/usr/share/doc/tarvilo/changelog.gz" >"$tmp/changelog"
newest=$(dpkg-parsechangelog --file "$tmp/changelog" --show-field Version)
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, not $version"
echo "package $(basename "$deb") is complete"
