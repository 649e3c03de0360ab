#!/usr/bin/env bash
# Installs every Debian package that building and running the suite needs, and with --tests also what only the
# tests use. A no-op when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ make pkg-config ccache
  # The linker the build uses when present (the default one serves without it).
  lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  # The lock keys' state for the status bar, read through the X keyboard extension.
  libx11-dev
  libsqlite3-dev libsodium-dev zlib1g-dev
  fonts-liberation2
  # pdftotext reads printed pages back in the printing tests.
  poppler-utils
  xdg-utils
  # Qt's speech headers include QtQmlIntegration, which comes with qt6-declarative-dev.
  qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev
  # Sound and video of the patients' media files: Qt Multimedia on GStreamer, whose base and good plugins read
  # the WAV sound and the Motion-JPEG AVI video of the sample data.
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The fuzz targets are built with clang and libFuzzer (make fuzz).
  clang libclang-rt-14-dev
)

# Only for the tests: the word processor that reads our rich text files and writes them back (about 200 MB,
# some two minutes to install).
TEST_PACKAGES=(
  libreoffice-writer-nogui
)
[ "${1:-}" = "--tests" ] && PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
