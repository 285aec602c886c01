#!/usr/bin/env bash
# Installs what zelcore needs on a fresh Debian machine (as root, or through sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
need=()
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
# A package counts as present only when it is installed (not merely known, or removed with its
# configuration left), in this machine's architecture (or for all) unless its name says another:
# when every one is, nothing is fetched and the network is not reached.
native="$(dpkg --print-architecture)"
installed() {
  case "$1" in
    *:*) [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ] ;;
    *) local states
       states="$(dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$1" 2>/dev/null || true)"
       grep -Eqx "($native|all) installed" <<<"$states" ;;
  esac
}
# sqlite3: the command that the README's examples use to look into the database files.
for p in g++ g++-multilib cmake make googletest libgtest-dev libbenchmark-dev libsqlite3-dev libsqlite3-dev:i386 sqlite3 clang libclang-rt-14-dev clang-format qemu-user locales; do
  installed "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
