#!/usr/bin/env bash
# Builds the Debian package of a built tree with cpack, checks what it holds and what it depends on,
# unpacks it into a scratch root, looks for the fonts in the unpacked window and asks the unpacked
# velquon-route for one fare.
# Usage: check_package.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail

build_dir=$1
version=$2
source_dir=$3
scratch=$build_dir/tests/package-scratch
app_id=org.velquon.Velquon

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"

if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
deb=$scratch/velquon_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: no $deb; cpack made: $(cd "$scratch" && ls -- *.deb 2>/dev/null)" >&2
  exit 1
fi

# What the package installs.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/contents"
expected=(
  /usr/bin/velquon
  /usr/bin/velquon-route
  /usr/share/applications/$app_id.desktop
  /usr/share/metainfo/$app_id.metainfo.xml
  /usr/share/doc/velquon/changelog.gz
  /usr/share/doc/velquon/fonts/OFL.txt
  /usr/share/doc/velquon/json.md
  /usr/share/doc/velquon/velquon-route.schema.json
  /usr/share/man/man1/velquon.1.gz
  /usr/share/man/man1/velquon-route.1.gz
  /usr/share/bash-completion/completions/velquon-route
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF -- "$path" "$scratch/contents" || fail "the package does not install $path"
done
# Nothing of the build tree, the tests or the tools belongs in it.
if grep -E '/(include|lib)/|velquon-art|_test' "$scratch/contents"; then
  fail "the package installs files that are not part of the program (above)"
fi

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == velquon ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) == *'<'*@*'>' ]] || fail "Maintainer '$(field Maintainer)' has no address"
[[ -n $(field Description) && $(field Description | wc -l) -gt 2 ]] ||
  fail "Description has no long description"
depends=$(field Depends)
# dpkg-shlibdeps names each library package with a version floor: "libqt6widgets6 (>= 6.1.2)".
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *(.*//')
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libminizip1; do
  grep -qxF -- "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
# Feeds' archives are read with minizip; libzip would bring libcrypto in at every start.
if grep -qxF libzip4 <<<"$depended"; then fail "Depends names libzip4: $depends"; fi
# The window draws in its own fonts: no font package is needed.
if grep -qE '(^|[ ,|])(fonts-|fontconfig)' <<<"$depends"; then fail "Depends names a font package: $depends"; fi

# Unpacked, the files are what a desktop expects.
root=$scratch/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
fi
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the installed icon $app_id"
grep -qx 'Exec=velquon' "$desktop" || fail "the desktop entry does not start /usr/bin/velquon"
if command -v appstreamcli >/dev/null; then
  report=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $report"
fi
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f $icon ]] || continue
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size × $size PNG"
done

# The fonts are compiled into the window byte for byte as committed, and their licence is there
# with the copyright of each.
for face in VelquonSans-Regular.otf VelquonSerif-Bold.otf; do
  python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read() not in open(sys.argv[1], "rb").read())' \
    "$root/usr/bin/velquon" "$source_dir/look/fonts/$face" ||
    fail "the unpacked velquon does not hold look/fonts/$face"
done
licence=$root/usr/share/doc/velquon/fonts/OFL.txt
if [[ -f $licence ]]; then
  grep -qF 'SIL OPEN FONT LICENSE Version 1.1' "$licence" || fail "$licence holds no SIL Open Font License"
  [[ $(grep -c '© .* Adobe' "$licence") == 2 ]] || fail "$licence does not give the copyright of both fonts"
fi

# The programs run from where they were unpacked: no path into the build tree, every library found.
for program in velquon velquon-route; do
  binary=$root/usr/bin/$program
  [[ -x $binary ]] || { fail "$program is not executable"; continue; }
  if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program keeps a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
  fi
  if ldd "$binary" | grep -q 'not found'; then fail "$program lacks libraries: $(ldd "$binary" | grep 'not found')"; fi
done
# The manual pages read as man reads them: compressed, UTF-8, formatted without a warning, for this
# version.
for page in velquon velquon-route; do
  man_page=$root/usr/share/man/man1/$page.1.gz
  [[ -f $man_page ]] || continue
  gzip -t "$man_page" || fail "$man_page is not a gzip file"
  if command -v groff >/dev/null; then
    warnings=$(zcat "$man_page" | groff -k -man -Tutf8 -ww -z 2>&1) || fail "groff cannot format $man_page"
    [[ -z $warnings ]] || fail "groff warns about $man_page: $warnings"
  fi
  zcat "$man_page" | grep -q "^\.TH .*\"velquon $version\"" || fail "$man_page does not name version $version"
done
completion=$root/usr/share/bash-completion/completions/velquon-route
[[ -f $completion ]] && { bash -n "$completion" || fail "$completion is not valid bash"; }

answer=$("$root/usr/bin/velquon-route" 西场 小北 2>&1) || fail "velquon-route 西场 小北 failed: $answer"
grep -qE '^票价：\s*3 元' <<<"$answer" || fail "velquon-route 西场 小北 does not charge 3 yuan: $answer"
grep -qE '^里程：.*4\.6 公里' <<<"$answer" || fail "velquon-route 西场 小北 does not give 4.6 km: $answer"

if ((failures)); then
  echo "$failures check(s) failed on $deb" >&2
  exit 1
fi
echo "$(basename "$deb"): contents, control fields, desktop files, manual pages and the unpacked velquon-route are right"
rm -rf "$root"
