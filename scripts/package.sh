#!/usr/bin/env bash
# Builds the Debian package trasomat_VERSION_ARCH.deb into build-package/:
# Trasomat, Dotaznik, trasomat-query and trasomat-gtfs in /usr/bin, the sample
# timetable in /usr/share/trasomat (copied to /var/lib/trasomat on the first
# installation) and the system service trasomat.service. Its dependencies are
# the libraries the programs link (found by dpkg-shlibdeps), so that
#   apt-get install ./build-package/trasomat_*.deb
# pulls them in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRASOMAT_WITH_BENCHMARKS=OFF -DTRASOMAT_WITH_WEB=OFF >/dev/null
cmake --build "$build" --target Trasomat Dotaznik trasomat-query trasomat-gtfs -j "${JOBS:-$(nproc)}"

version="1.0~git$(git log -1 --format=%cd --date=format:%Y%m%d).$(git rev-parse --short HEAD)"
arch="$(dpkg --print-architecture)"
stage="$build/deb/trasomat"
rm -rf "$stage"
install -d "$stage/DEBIAN" "$stage/usr/bin" "$stage/usr/share/trasomat" \
  "$stage/usr/share/doc/trasomat/examples" "$stage/lib/systemd/system"

binaries=("$build/server/shell/Trasomat" "$build/client/Dotaznik" "$build/tools/trasomat-query"
          "$build/tools/gtfs/trasomat-gtfs")
install -s -m 0755 "${binaries[@]}" "$stage/usr/bin/"
install -m 0644 examples/Trasomat.xml examples/Trasomat.ini "$stage/usr/share/trasomat/"
ln -s ../../../trasomat/Trasomat.xml "$stage/usr/share/doc/trasomat/examples/Trasomat.xml"
ln -s ../../../trasomat/Trasomat.ini "$stage/usr/share/doc/trasomat/examples/Trasomat.ini"
install -m 0644 README.md "$stage/usr/share/doc/trasomat/"
install -m 0644 packaging/trasomat.service "$stage/lib/systemd/system/"
install -m 0755 packaging/postinst packaging/prerm packaging/postrm "$stage/DEBIAN/"

# dpkg-shlibdeps wants to run in a source package; an empty one will do.
shlibs="$(mktemp -d)"
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
touch "$shlibs/debian/control"
binaries_staged=("${binaries[@]/#*\//$PWD/$stage/usr/bin/}")
depends="$(cd "$shlibs" && dpkg-shlibdeps -O "${binaries_staged[@]}" | sed -n 's/^shlibs:Depends=//p')"

sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
  -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" packaging/control.in >"$stage/DEBIAN/control"

package="$build/trasomat_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$stage" "$package" >/dev/null
echo "$package"
