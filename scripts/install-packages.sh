#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing, as root or through sudo; does nothing when
# all are present.
#   scripts/install-packages.sh package...
set -euo pipefail

# dpkg-query fails when any name is unknown to it, which only means that package is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '/install ok installed/ {print $1}' || true)
missing=()
for p in "$@"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
# Another install running on the machine holds apt's and dpkg's locks: wait for it (up to ten minutes).
apt_get=(apt-get -o DPkg::Lock::Timeout=600)
"${as_root[@]}" "${apt_get[@]}" update -q
"${as_root[@]}" "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
