#!/usr/bin/env bash
# Installs what zelcore needs on a fresh Debian machine (as root, or through sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
need=()
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
for p in g++ g++-multilib cmake make googletest libgtest-dev libbenchmark-dev libsqlite3-dev libsqlite3-dev:i386 clang libclang-rt-14-dev qemu-user locales; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
