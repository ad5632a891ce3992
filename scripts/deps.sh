#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (Debian).
set -eu
pkgs=(cmake g++ make pkg-config libgtest-dev libgmock-dev libfinal-dev libgpm-dev
      libvterm-dev libcli11-dev libyaml-cpp-dev nlohmann-json3-dev clang clang-format
      libclang-rt-14-dev libtsan2
      scdoc groff-base man-db dpkg-dev lintian locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
