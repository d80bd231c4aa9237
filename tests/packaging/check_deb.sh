#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it with dpkg-deb and lintian: its
# dependencies found from the binaries name the wx libraries, its control fields are
# filled, it carries the installed tree under /usr, and lintian finds no fault.
#   check_deb.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2

work=$(mktemp -d /tmp/velora-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/velora_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no velora_*.deb in $(ls "$work")" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for lib in 'libwxbase3\.2' 'libwxgtk3\.2'; do
  grep -qE "$lib" <<<"$depends" || fail "Depends does not name $lib: $depends"
done
[ "$(field Package)" = velora ] || fail "Package: $(field Package)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
grep -q 'pulse-oximetry' <<<"$(field Description)" || fail "Description: $(field Description)"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velora ./usr/bin/velora-cli ./usr/bin/velora-sim \
  ./usr/lib/udev/rules.d/70-velora-oximeter.rules \
  ./usr/share/applications/org.velora.Velora.desktop \
  ./usr/share/mime/packages/org.velora.Velora.xml \
  ./usr/share/man/man1/velora.1.gz ./usr/share/man/man1/velora-cli.1.gz \
  ./usr/share/man/man1/velora-sim.1.gz ./usr/share/doc/velora/copyright \
  ./usr/share/doc/velora/changelog.gz; do
  grep -qF " $path" <<<"$contents" || fail "the package lacks $path"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
grep -qx '\./postinst' <<<"$control" || fail "no postinst in: $control"

# Debian's own package checker: no error and no warning (its notes may stay).
lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $lintian_out"

[ "$failures" = 0 ] || exit 1
echo "package checked: $(basename "$deb"), Depends: $depends"
