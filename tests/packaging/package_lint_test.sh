#!/usr/bin/env bash
# Packs the build as scripts/package does and checks the Debian package with
# lintian: any error or warning fails, as does a changelog whose latest version
# is not the package's.
# Usage: package_lint_test.sh BUILD_DIR CHANGELOG
set -euo pipefail
build=$1 changelog=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log"; fail "cpack failed"; }
package=$(ls "$out"/kavelto_*.deb)
version=$(dpkg-deb --field "$package" Version)
[ "$(dpkg-parsechangelog --file "$changelog" --show-field Version)" = "$version" ] ||
  fail "the changelog's latest version is not the package's $version"
# lintian warns that it runs as root, which CI's container does.
lintian --fail-on error,warning --no-tag-display-limit "$package" 2> >(grep -v 'root privileges' >&2) ||
  fail "lintian found the faults above in $(basename "$package")"
echo "1 passed, 0 failed"
