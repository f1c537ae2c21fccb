#!/usr/bin/env bash
# Installs what building and testing the project needs on Debian 12.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  qt6-translations-l10n  # Qt's own dialogs in Czech
  dbus-daemon  # a private session bus for the tray protocol's test
  libcurl4-openssl-dev
  libxcb1-dev  # the desktop programs ask the X server whether it answers before Qt starts
  fonts-liberation  # Arial's metrics, which the client's window is laid out for
  libcpp-httplib-dev libpugixml-dev nlohmann-json3-dev  # trasomat-web
  chromium chromium-driver python3-selenium             # trasomat-web's browser test
  clang libclang-rt-14-dev llvm  # fuzz targets: libFuzzer, and readable stacks in their reports
  clang-format clang-tidy        # scripts/check-style.sh
  libzip-dev libcsv-dev libicu-dev                      # trasomat-gtfs
  dpkg-dev                                              # scripts/package.sh
  curl                                                  # the README's requests to the server
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Nothing to install with: say what is missing and how root installs it.
    {
      echo "install-deps.sh: these packages are missing, and installing them takes root (there is no sudo):"
      echo "  ${missing[*]}"
      echo "Install them as root (su -), then run this again:"
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
  fi
  sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
