#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop, a package
# manager and a user would find it: the programs and nothing else, the launcher,
# the file types (a session file recognised by its content), the icon, the software
# centre's metadata, the udev rule, the manual pages, and the data folder of an
# installed program.
#   check_install.sh CMAKE BUILD_FOLDER
set -euo pipefail
cmake=$1
build=$2

work=$(mktemp -d /tmp/velora-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# --- Exactly these files: no test, benchmark or development tool.
app=org.velora.Velora
expected=(
  bin/velora bin/velora-cli bin/velora-sim
  lib/udev/rules.d/70-velora-oximeter.rules
  share/applications/$app.desktop
  share/metainfo/$app.metainfo.xml
  share/mime/packages/$app.xml
  share/man/man1/velora.1.gz share/man/man1/velora-cli.1.gz share/man/man1/velora-sim.1.gz
  share/doc/velora/copyright share/doc/velora/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
for s in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${s}x$s/apps/$app.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort) ||
  fail "the installed files differ from the expected layout (< expected, > installed)"
for p in velora velora-cli velora-sim; do
  [ -x "$prefix/bin/$p" ] || fail "$p is not executable"
  if ldd "$prefix/bin/$p" | grep -q 'not found'; then
    fail "$p needs a library that is not found: $(ldd "$prefix/bin/$p" | grep 'not found')"
  fi
done
"$prefix/bin/velora-cli" --version | grep -qx 'velora-cli [0-9.]*' || fail "velora-cli --version"

# --- The launcher.
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=velora %f' "$prefix/share/applications/$app.desktop" || fail "the launcher's Exec"

# --- The icon: a PNG of its own size at every size.
for s in "${sizes[@]}"; do
  file "$prefix/share/icons/hicolor/${s}x$s/apps/$app.png" | grep -q "PNG image data, $s x $s," ||
    fail "the ${s}x$s icon is not a $s x $s PNG"
done

# --- AppStream metadata.
appstreamcli validate-tree --no-net "$prefix" >/dev/null || fail "appstreamcli validate-tree"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml")"

# --- The file types: shared-mime-info's database built from our package, asked
# through GLib as a file manager asks it.
mime_log=$(update-mime-database -V "$prefix/share/mime" 2>&1 >/dev/null | grep -iE 'warn|error' || true)
[ -z "$mime_log" ] || fail "update-mime-database: $mime_log"
samples=$work/samples
mkdir -p "$samples" "$work/xdg-home"
header() { printf '\x58\x01\x00\x00'; head -c 340 /dev/zero; } # a session header: 344, LE
header >"$samples/night.velR"
header >"$samples/night.vel"
header >"$samples/night-without-extension"
printf 'not a recording\n' >"$samples/notes"
content_type() {
  XDG_DATA_HOME=$work/xdg-home XDG_DATA_DIRS=$prefix/share:/usr/share \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
check_type() {
  local got
  got=$(content_type "$samples/$1")
  [ "$got" = "$2" ] || fail "$1 is seen as '$got', not $2"
}
check_type night.velR application/x-velora-session
check_type night.vel application/x-velora-realtime
check_type night-without-extension application/x-velora-session
[ "$(content_type "$samples/notes")" != application/x-velora-session ] || fail "any file is a session"

# --- The udev rule: udev's own check where this udev has one, else its syntax here.
rule=$prefix/lib/udev/rules.d/70-velora-oximeter.rules
if command -v udevadm >/dev/null && udevadm verify --help >/dev/null 2>&1; then
  udevadm verify "$rule" >/dev/null || fail "udevadm verify: $(udevadm verify "$rule" 2>&1)"
else
  # Each rule: comma-separated KEY[{attr}] OP "value", matches with == or !=,
  # assignments with = += -= :=; here only the keys this rule needs.
  key='(SUBSYSTEMS?|KERNEL|ATTRS?\{[A-Za-z]+\}|ENV\{[A-Z_]+\}|TAG|MODE|GROUP)'
  pair="$key(==|!=|=|\\+=|-=|:=)\"[^\"]*\""
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    [[ "$line" =~ ^$pair(,\ *$pair)*$ ]] || fail "udev rule syntax: $line"
  done <"$rule"
fi
grep -q 'ATTRS{idVendor}=="10c4", ATTRS{idProduct}=="ea60", TAG+="uaccess"' "$rule" ||
  fail "the udev rule does not give the seat's user the bridge"

# --- The manual pages: they render, and carry every command, option, exit status,
# environment variable and the data folder.
render() { LC_ALL=C MANWIDTH=1000 man -l "$1" 2>"$work/man.err"; }
for page in velora velora-cli velora-sim; do
  text=$(render "$prefix/share/man/man1/$page.1.gz") || fail "man -l $page.1.gz"
  [ ! -s "$work/man.err" ] || fail "man -l $page.1.gz warns: $(cat "$work/man.err")"
  needed=(NAME SYNOPSIS 'EXIT STATUS' VELORA_DEVICE_DIR VELORA_SYSFS_ROOT)
  [ "$page" = velora-sim ] || needed+=('DATA FOLDER' '~/.local/share/velora/Data')
  for word in "${needed[@]}"; do
    grep -qF -- "$word" <<<"$text" || fail "$page(1) lacks $word"
  done
done
cli_page=$(render "$prefix/share/man/man1/velora-cli.1.gz")
options_of() { grep -oE '^ +-[-a-zA-Z0-9,]+' | tr ',' '\n' | sed 's/^ *//' | grep -E '^-'; }
commands=$("$prefix/bin/velora-cli" --help | sed -n '/^Subcommands:/,/^$/s/^  \([^ ]\+\).*/\1/p')
[ -n "$commands" ] || fail "velora-cli --help lists no commands"
for command in $commands; do
  grep -qE "^   $command\$" <<<"$cli_page" || fail "velora-cli(1) has no section for $command"
  for option in $("$prefix/bin/velora-cli" "$command" --help | options_of); do
    grep -qF -- "$option" <<<"$cli_page" || fail "velora-cli(1) lacks $command $option"
  done
done
# velora's own options, once it prints its help without a display.
if gui_help=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$prefix/bin/velora" --help 2>/dev/null); then
  gui_page=$(render "$prefix/share/man/man1/velora.1.gz")
  for option in $(options_of <<<"$gui_help"); do
    grep -qF -- "$option" <<<"$gui_page" || fail "velora(1) lacks $option"
  done
fi

# --- Where an installed program keeps its data: the per-user folder, never beside
# the program, from wherever it is started.
printf '\xF2\x8C\x1E\xF0\xC8\x62\xF0\xC9\x61\xF2\x80\x00' >"$work/capture.raw" # 12:30, two samples
mkdir -p "$work/home" "$work/cwd"
for cwd in "$work/cwd" "$prefix/bin"; do
  (cd "$cwd" && env -u XDG_DATA_HOME HOME="$work/home" \
    "$prefix/bin/velora-cli" import "$work/capture.raw" --name Night >/dev/null) ||
    fail "velora-cli import from $cwd"
done
data=$work/home/.local/share/velora/Data
[ -f "$data/Night.velR" ] && [ -f "$data/Night.csv" ] || fail "no recording in $data"
[ "$(find "$data" -name '*.velR' | wc -l)" = 2 ] || fail "the second import is not beside the first"
[ ! -e "$work/cwd/Data" ] && [ ! -e "$prefix/bin/Data" ] || fail "a data folder beside the program"

[ "$failures" = 0 ] || exit 1
echo "installed tree checked"
