#!/usr/bin/env bash
# Installs the build into a scratch root as the package lays it out and checks
# the tree: the program's folder, the commands linked from /usr/bin, the desktop
# files, and what the program finds of its folder when started through its link.
# Usage: install_tree_test.sh BUILD_DIR PROBE
set -euo pipefail
build=$1 probe=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"

for file in kavelto kavelto-iconify kavelto-session libzendrak.so Kavelto.txt Kavelto.wri; do
  [ -f "$usr/lib/kavelto/$file" ] || fail "lib/kavelto/$file is missing"
done
[ -x "$usr/lib/kavelto/kavelto" ] || fail "the program is not executable"
for command in kavelto kavelto-session; do
  [ "$(readlink "$usr/bin/$command")" = "../lib/kavelto/$command" ] || fail "bin/$command is not a relative link into lib/kavelto"
done
[ "$(find "$usr/bin" -type f | wc -l)" -eq 0 ] || fail "bin holds files, not only links"
for file in share/applications/kavelto.desktop share/metainfo/org.kavelto.Kavelto.metainfo.xml \
  share/icons/hicolor/scalable/apps/kavelto.svg share/man/man1/kavelto.1.gz share/man/man1/kavelto-session.1.gz \
  share/xsessions/kavelto-session.desktop share/wayland-sessions/kavelto-session-wayland.desktop \
  share/doc/kavelto/copyright share/doc/kavelto/README.md; do
  [ -s "$usr/$file" ] || fail "$file is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/kavelto.png"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  # Width and height are the big-endian words at offsets 16 and 20.
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')" = "${size}x${size}" ] ||
    fail "$png is not ${size}x${size}"
done
for page in kavelto kavelto-session; do
  gzip -t "$usr/share/man/man1/$page.1.gz" || fail "the manual page of $page is no gzip file"
done
desktop-file-validate "$usr/share/applications/kavelto.desktop" || fail "the menu entry does not validate"
for entry in xsessions/kavelto-session.desktop wayland-sessions/kavelto-session-wayland.desktop; do
  # DesktopNames is the display managers' key for the session's desktop name,
  # which this desktop-file-validate does not know yet; anything else is an error.
  session_errors=$(desktop-file-validate "$usr/share/$entry" | grep -v 'key "DesktopNames"' || true)
  [ -z "$session_errors" ] || fail "the session entry $entry does not validate: $session_errors"
  # The session entry names the command, which the display manager finds on the PATH.
  session_exec=$(sed -n 's/^Exec=//p' "$usr/share/$entry")
  [ "$(basename "$session_exec")" = kavelto-session ] || fail "the session entry $entry runs $session_exec"
done

# The probe beside the program, started through a link in bin as the program is.
cp "$probe" "$usr/lib/kavelto/probe"
ln -s ../lib/kavelto/probe "$usr/bin/probe"
folder_dos=$(printf 'C:%s' "$usr/lib/kavelto" | tr / '\\')
expected=$(printf '%s\n%s\n%s' "$folder_dos" "$(printf '%s' "$folder_dos\\probe.exe" | tr '[:upper:]' '[:lower:]')" \
  "zendrak.dll loaded")
actual=$(cd / && env -u KAVELTO_WINDIR "$usr/bin/probe")
[ "$actual" = "$expected" ] || fail "started through the link, the probe saw:
$actual
instead of:
$expected"

# The installed program itself, started through the link with an empty Windows
# directory, sets that directory up as a first start does.
windir="$root/windows"
mkdir "$windir"
KAVELTO_WINDIR="$windir" QT_QPA_PLATFORM=offscreen "$usr/bin/kavelto" &
program=$!
for _ in $(seq 100); do
  [ -s "$windir/win.ini" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ -s "$windir/win.ini" ] || fail "the installed program wrote no win.ini on its first start"

# Without a display the installed program says what it needs and ends with 1,
# where Qt would abort; kavelto-session refuses to start a shell.
no_display=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/kavelto" 2>&1) && status=0 || status=$?
[ "$status" -eq 1 ] || fail "kavelto without a display ended with $status"
[ "$(head -n1 <<<"$no_display")" = \
  "No display found: Kavelto is a desktop program and needs one (DISPLAY or WAYLAND_DISPLAY)." ] ||
  fail "kavelto without a display said: $no_display"
grep -qx '    QT_QPA_PLATFORM=offscreen kavelto' <<<"$no_display" || fail "no offscreen hint: $no_display"
env -u DISPLAY -u XDG_SESSION_TYPE "$usr/bin/kavelto-session" 2>/dev/null && fail "kavelto-session started without a display"
[ $? -eq 1 ] || fail "kavelto-session without a display did not end with 1"
# --help prints the usage and ends with 0; the manual page lists every option it names.
# The texts are searched from here-strings: grep -q ends at its first match, and
# a pipe writer still writing then would die of SIGPIPE, which pipefail counts.
usage=$("$usr/bin/kavelto-session" --help) || fail "kavelto-session --help failed"
page=$(zcat "$usr/share/man/man1/kavelto-session.1.gz" | sed 's/\\-/-/g')
for option in $(printf '%s\n' "$usage" | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "the manual page does not list $option"
done
echo "1 passed, 0 failed"
