#!/usr/bin/env bash
# Builds the Debian packages into build-package/, each depending on the
# libraries its programs link (found by dpkg-shlibdeps):
#   trasomat-server   trasomat-server (the console mode, without Qt),
#                     trasomat-query, trasomat-gtfs, the sample timetable in
#                     /usr/share/trasomat (copied to /var/lib/trasomat on the
#                     first installation), trasomat.service and the daily
#                     refresh trasomat-refresh.timer
#   trasomat-desktop  Trasomat and Dotaznik, with menu entries and icons
#   trasomat-web      trasomat-web and trasomat-web.service
#   trasomat          transitional: takes a machine with the former single
#                     trasomat package over to trasomat-server (and
#                     trasomat-desktop, which it recommends)
# Prints the packages' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build="build-package"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRASOMAT_WITH_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target trasomat-server trasomat-query trasomat-gtfs Trasomat Dotaznik trasomat-web \
  -j "${JOBS:-$(nproc)}" >&2

# Down to the second, so that a later build upgrades an earlier one (the
# former package's version, with the day alone, sorts before them too).
# The version before the stamp is project(VERSION) in CMakeLists.txt, which
# the programs print for --version.
project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
version="$project_version~git$(TZ=UTC git log -1 --format=%cd --date=format-local:%Y%m%d%H%M%S).$(git rev-parse --short HEAD)"
arch="$(dpkg --print-architecture)"

rm -f "$build"/*.deb # the packages of earlier builds

# dpkg-shlibdeps wants to run in a source package; an empty one will do.
shlibs="$(mktemp -d)"
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
touch "$shlibs/debian/control"

# An empty tree for a package; its path is $stage.
new_stage() {
  stage="$build/deb/$1"
  rm -rf "$stage"
  install -d "$stage/DEBIAN"
}

# Built programs (their paths in the build folder), stripped, into /usr/bin.
install_programs() {
  install -d "$stage/usr/bin"
  install -s -m 0755 "${@/#/$build/}" "$stage/usr/bin/"
}

install_readme() {
  install -D -m 0644 README.md "$stage/usr/share/doc/$1/README.md"
}

# The maintainer scripts of a package: its own from packaging/PACKAGE/, where
# the line #SYSTEMD# takes the enabling, starting and stopping of its units
# from packaging/systemd/; a script of those alone where it has none.
install_maintainer_scripts() {
  local package="$1" units="${*:2}" script
  for script in postinst prerm postrm; do
    if [ -e "packaging/$package/$script" ]; then
      cat "packaging/$package/$script"
    else
      printf '#!/bin/sh\nset -e\n\n#SYSTEMD#\n'
    fi | sed -e "/^#SYSTEMD#\$/{r packaging/systemd/$script" -e 'd}' | sed "s/@UNITS@/$units/g" >"$stage/DEBIAN/$script"
    chmod 0755 "$stage/DEBIAN/$script"
  done
}

# The control file (with the dependencies of the programs in /usr/bin) and
# the conffiles (everything under /etc); then the package.
build_package() {
  local package="$1" depends="" binaries
  if [ -d "$stage/usr/bin" ]; then
    binaries=("$PWD/$stage"/usr/bin/*)
    depends="$(cd "$shlibs" && dpkg-shlibdeps -O "${binaries[@]}" | sed -n 's/^shlibs:Depends=//p')"
  fi
  sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" "packaging/$package/control.in" >"$stage/DEBIAN/control"
  if [ -d "$stage/etc" ]; then
    (cd "$stage" && find etc -type f -printf '/%p\n') >"$stage/DEBIAN/conffiles"
  fi
  local file
  file="$build/${package}_${version}_$(sed -n 's/^Architecture: //p' "$stage/DEBIAN/control").deb"
  dpkg-deb --root-owner-group --build "$stage" "$file" >/dev/null
  echo "$file"
}

new_stage trasomat-server
install_programs server/shell/trasomat-server tools/trasomat-query tools/gtfs/trasomat-gtfs
install -D -m 0644 -t "$stage/usr/share/trasomat" examples/Trasomat.xml examples/Trasomat.ini
install_readme trasomat-server
install -d "$stage/usr/share/doc/trasomat-server/examples"
ln -s ../../../trasomat/Trasomat.xml "$stage/usr/share/doc/trasomat-server/examples/Trasomat.xml"
ln -s ../../../trasomat/Trasomat.ini "$stage/usr/share/doc/trasomat-server/examples/Trasomat.ini"
install -D -m 0644 -t "$stage/lib/systemd/system" packaging/trasomat-server/trasomat.service \
  packaging/trasomat-server/trasomat-refresh.service packaging/trasomat-server/trasomat-refresh.timer
install -D -m 0755 -t "$stage/usr/libexec/trasomat" packaging/trasomat-server/refresh-timetable
install -D -m 0644 packaging/trasomat-server/default "$stage/etc/default/trasomat"
install_maintainer_scripts trasomat-server trasomat.service trasomat-refresh.timer
build_package trasomat-server

new_stage trasomat-desktop
install_programs server/shell/Trasomat client/Dotaznik
install -D -m 0644 -t "$stage/usr/share/applications" packaging/trasomat-desktop/trasomat.desktop \
  packaging/trasomat-desktop/dotaznik.desktop
for size in 16 32; do
  icons="$stage/usr/share/icons/hicolor/${size}x$size/apps"
  install -D -m 0644 "server/resources/icons/waiting-$size.xpm" "$icons/trasomat.xpm"
  install -D -m 0644 "client/icons/dotaznik-$size.xpm" "$icons/dotaznik.xpm"
done
install_readme trasomat-desktop
build_package trasomat-desktop

new_stage trasomat-web
install_programs web/trasomat-web
install -D -m 0644 -t "$stage/lib/systemd/system" packaging/trasomat-web/trasomat-web.service
install -D -m 0644 packaging/trasomat-web/default "$stage/etc/default/trasomat-web"
install_readme trasomat-web
install_maintainer_scripts trasomat-web trasomat-web.service
build_package trasomat-web

new_stage trasomat
build_package trasomat
