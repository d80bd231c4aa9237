# Shared by the scripts that cross-build libraries for Windows from Debian's own
# source packages (sourced, not run): root or sudo, package installs, the package
# lists, and a deb-src entry for the machine's own archive that lives only while
# sources are fetched.

host=x86_64-w64-mingw32
cache_root=${VELORA_CACHE_DIR:-/var/cache/velora}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The package lists' lock has no timeout of its own: another apt run may hold it.
apt_update() {
  local try
  for try in $(seq 60); do
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q >/dev/null 2>&1 && return 0
    sleep 5
  done
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q
}

# Installs those of the packages named that are missing.
ensure_packages() {
  local p missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt_update
    "${sudo_cmd[@]}" apt-get install -o DPkg::Lock::Timeout=300 -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The version a binary package would install; the source versions are known from it
# without a source index.
binary_version() {
  apt-cache policy "$1" | sed -n 's/^ *Candidate: //p'
}

msw_src_list=/etc/apt/sources.list.d/velora-build-msw-src.sources

# A deb-src entry for each deb entry of the machine's own archive.
derive_sources() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$msw_src_list" ] && continue
    awk '/^Types:/ { deb = ($0 ~ /(^|[ \t])deb([ \t]|$)/) }
         { block = block $0 "\n" }
         /^$/ { if (deb) { sub(/Types:[^\n]*/, "Types: deb-src", block); printf "%s", block } block = ""; deb = 0 }
         END { if (deb) { sub(/Types:[^\n]*/, "Types: deb-src", block); printf "%s\n", block } }' "$f"
  done
  if [ -f /etc/apt/sources.list ]; then
    awk '$1 == "deb" {
           i = 2; opts = ""
           if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
           for (j = i + 2; j <= NF; j++) printf " %s", $j
           printf "\n\n" }' /etc/apt/sources.list
  fi
}

remove_sources() {
  "${sudo_cmd[@]}" rm -f "$msw_src_list"
}

# fetch_sources FOLDER PACKAGE...: each source package unpacked in FOLDER. The
# newest source first; a mirror that lacks it (security updates' sources are not
# always mirrored) gets the next one. The deb-src entry is gone afterwards, also when
# a fetch fails.
fetch_sources() {
  local folder=$1 package version fetched status=0
  shift
  derive_sources | grep -v '^#' | "${sudo_cmd[@]}" tee "$msw_src_list" >/dev/null
  apt_update
  chmod 755 "$folder"
  for package in "$@"; do
    fetched=no
    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
      if (cd "$folder" && apt-get source -q "$package=$version" >/dev/null 2>&1); then
        fetched=yes
        break
      fi
    done
    if [ $fetched = no ]; then
      echo "$(basename "$0"): cannot fetch the source of $package" >&2
      status=1
    fi
  done
  remove_sources
  apt_update
  return $status
}

# publish_prefix STAGE PREFIX: the finished stage becomes the cached prefix at once.
publish_prefix() {
  "${sudo_cmd[@]}" rm -rf "$2"
  "${sudo_cmd[@]}" mv "$1" "$2"
  touch "$2/.complete"
}

# make_stage PREFIX: an empty folder, owned by whoever builds, to build into.
make_stage() {
  local stage="$1.partial"
  "${sudo_cmd[@]}" rm -rf "$stage"
  "${sudo_cmd[@]}" mkdir -p "$stage"
  "${sudo_cmd[@]}" chown "$(id -u):$(id -g)" "$stage"
  echo "$stage"
}
