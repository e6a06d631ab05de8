#!/bin/sh
# Installs the build into a temporary prefix, makes the installed program
# folder read-only and runs the installed talo-cli as a user who cannot
# write there: it must read and write data files through the per-user
# folder, seeded from the installed files.
# Usage: install_test.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
prefix=$tmp/prefix
for f in bin/talo bin/talo-cli share/talo/normal.ifp share/talo/kembo.ifp share/talo/solk.ifp \
         share/talo/samples/kembo_sample.crd share/applications/talo.desktop share/applications/kembo.desktop share/applications/solk.desktop share/mime/packages/talo-crd.xml; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
for system in talo kembo solk; do
  grep -q "^Icon=$prefix/share/talo/$system.ico$" "$prefix/share/applications/$system.desktop" || { echo "icon path of $system"; exit 1; }
  grep -q "^Exec=talo --system $system %f$" "$prefix/share/applications/$system.desktop" || { echo "command of $system"; exit 1; }
done
chmod -R a-w "$prefix/share/talo"
chmod 755 "$tmp"
mkdir -m 777 "$tmp/user"
# Root may write anywhere: the program then runs as nobody.
run() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$tmp/user" XDG_DATA_HOME= TALO_HOME= "$@"
  else
    env HOME="$tmp/user" XDG_DATA_HOME= TALO_HOME= "$@"
  fi
}
user=$tmp/user/.local/share/talo
run "$prefix/bin/talo-cli" --version
run "$prefix/bin/talo-cli" convert "$prefix/share/talo/samples/kembo_sample.crd" "$tmp/user/k.csv" --encoding utf-8
run "$prefix/bin/talo-cli" convert "$tmp/user/k.csv" "$tmp/user/k.crd" --ifp "$user/kembo.ifp"
run "$prefix/bin/talo-cli" info "$tmp/user/k.crd" | grep -q "^システム: KEMBO$" || { echo "info"; exit 1; }
for f in normal.ifp kembo.ifp solk.ifp SolkPara.csv samples/solk_sample.crd; do
  [ -f "$user/$f" ] || { echo "not seeded: $f"; exit 1; }
done
[ -w "$user/SolkPara.csv" ] || [ "$(id -u)" = 0 ] || { echo "seeded file not writable"; exit 1; }
# The installed folder is untouched.
[ -z "$(find "$prefix/share/talo" -newer "$prefix/bin/talo-cli" -type f)" ] || { echo "installed folder changed"; exit 1; }
echo "install test passed"
