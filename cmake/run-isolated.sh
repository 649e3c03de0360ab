#!/bin/sh
# run-isolated.sh FOLDER PROGRAM [ARGS...]: runs a test program with its home, settings and XDG folders in
# FOLDER, emptied first, so that no test reads or writes the files of whoever runs the tests.
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/config" "$home/xdg-config" "$home/xdg-data" "$home/xdg-cache" "$home/xdg-runtime"
chmod 700 "$home/xdg-runtime"
export HOME="$home" LUMETRA_CONFIG_DIR="$home/config" XDG_CONFIG_HOME="$home/xdg-config" \
  XDG_DATA_HOME="$home/xdg-data" XDG_CACHE_HOME="$home/xdg-cache" XDG_RUNTIME_DIR="$home/xdg-runtime"
exec "$@"
