#!/usr/bin/env bash
# Installs the Debian packages that are missing; does nothing when all are there.
# Usage: tools/deps.sh [--test | --fuzz]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config ccache qt6-base-dev libgl-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)
case "${1:-}" in
  --test) packages+=(bc units python3 poppler-utils) ;;
  --fuzz) packages+=(clang libclang-rt-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null && sudo="sudo" || { echo "Run as root to install: ${missing[*]}" >&2; exit 1; }
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
