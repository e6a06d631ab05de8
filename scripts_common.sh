# Shared by run.sh and test.sh: install what is missing, then build.
set -euo pipefail
TALO_PACKAGES=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libicu-dev libzip-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  fonts-ipafont-gothic fonts-ipafont-mincho poppler-utils)

talo_install_packages() {
  local missing=()
  for p in "${TALO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# talo_build [DIR [CXX FLAGS [--target T...]]]: builds into DIR (default build/).
talo_build() {
  local root dir flags
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  dir="$root/${1:-build}"
  flags="${2:-}"
  shift $(($# < 2 ? $# : 2))
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "$@"
}
