#!/usr/bin/env bash
# The help viewer run headless from scripts on the quiz's help file: the contents topic and
# its jumps by keyboard, Search narrowing as the user types, History, Back and Contents; an
# unknown context, a missing file, a damaged file and a bad command line, each with its
# message; and jumps painted green.
#
#   winhelp-headless.sh WINHELP HELP_FILE OUTPUT_DIR
e2e=$(cd "$(dirname "$0")/.." && pwd)
. "$e2e/support/preamble.sh"
e2e_usage 3 "WINHELP HELP_FILE OUTPUT_DIR" "$@"
winhelp=$1
help_file=$2
out=$3
e2e_need convert
e2e_workspace headless
e2e_log "$root/stdout.txt" "the viewer (standard output)"
e2e_log "$root/stderr.txt" "the viewer (standard error)"

mkdir -p "$out"
rm -f "$out"/winhelp-headless-*

# run NAME ARGS...: the viewer on the script $root/NAME.txt; its exit status goes to $status.
run() {
  local name=$1
  shift
  status=0
  WIN_SCRIPT="$root/$name.txt" "$winhelp" "$@" >"$root/stdout.txt" 2>"$root/stderr.txt" || status=$?
}

cat >"$root/browse.txt" <<SCRIPT
# Topic 100 under the file's title, Back disabled.
expect Vandomar Help
expect Welcome to Vandomar
expect What the quiz asks
shot $out/winhelp-headless-100.png
dump $out/winhelp-headless-100.txt
# Tab selects the first jump in view, the second Tab the next one; Enter follows it.
key Tab
key Tab
key Enter
expect The five buttons
expect-not Welcome to Vandomar
# Search lists every keyword and title and narrows them as the user types: "blink" leaves
# the blinking topic's entries.
press Search
expect Answering on the map
shot $out/winhelp-headless-search.png
type blink
expect blinking
expect-not Answering on the map
shot $out/winhelp-headless-search-blink.png
key Enter
expect What the blinking means
# History lists the topics seen; Escape closes it without a change.
press History
expect Welcome to Vandomar
expect The five buttons
key Escape
expect What the blinking means
# Back, twice, is where the reader came from; Contents is topic 100 again.
press Back
expect The five buttons
key Backspace
expect Welcome to Vandomar
echo browsed to the end
SCRIPT
run browse "$help_file" 100
[ "$status" -eq 0 ] || fail "the browsing run exited with $status"
grep -q "^browsed to the end$" "$root/stdout.txt" || fail "the browsing run stopped early"
echo "ok: topic 100, jumps by keyboard, Search, History and Back"

# The jumps are green and underlined: green pixels in the text.
green=$(convert "$out/winhelp-headless-100.png" -fill black +opaque "rgb(0,128,0)" -fill white \
  -opaque "rgb(0,128,0)" -format '%[fx:int(mean*w*h)]' info:)
[ "$green" -gt 500 ] || fail "only $green green pixels in the contents topic"
echo "ok: $green green pixels of jumps"

cat >"$root/unknown.txt" <<SCRIPT
expect This help file has no topic for context 999, so its contents are shown.
press OK
expect Welcome to Vandomar
SCRIPT
run unknown "$help_file" 999
[ "$status" -eq 0 ] || fail "the unknown context's run exited with $status"
echo "ok: an unknown context is told and the contents are shown"

cat >"$root/missing.txt" <<SCRIPT
expect Cannot find the help file NOPE.HLP.
press OK
SCRIPT
run missing NOPE.HLP
[ "$status" -eq 1 ] || fail "a missing file's run exited with $status, expected 1"
echo "ok: a missing file is told"

printf 'VANDOMAR HELP 1\ntitle: Damaged\n@topic 1\ntitle: Sound\n\nGo [nowhere](9).\n@topic two\n' \
  >"$root/damaged.hlp"
cat >"$root/damaged.txt" <<SCRIPT
expect Damaged
expect Sound
expect Parts of this help file could not be read (2 problems); the rest is shown.
SCRIPT
run damaged "$root/damaged.hlp"
[ "$status" -eq 0 ] || fail "the damaged file's run exited with $status"
grep -q "is not a number" "$root/stderr.txt" || fail "the problems were not written out"
echo "ok: a damaged file shows what is sound, with a note"

# A file with a problem on every line: the first hundred are written out, then how many more.
{ printf 'VANDOMAR HELP 1\n'; for i in $(seq 150); do echo "stray line $i"; done
  printf '@topic 1\ntitle: Sound\n'; } >"$root/stray.hlp"
printf 'expect Sound\n' >"$root/stray.txt"
run stray "$root/stray.hlp"
[ "$status" -eq 0 ] || fail "the stray lines' run exited with $status"
[ "$(grep -c 'not a header line' "$root/stderr.txt")" -eq 100 ] || fail "not 100 problems listed"
grep -q "stray.hlp: 50 more problems" "$root/stderr.txt" || fail "the problems left out are not counted"
echo "ok: a hundred problems are listed, the rest counted"

# A file far larger than any help text is refused before it is read whole.
head -c $((4 * 1024 * 1024 + 1)) /dev/zero | tr '\0' x >"$root/huge.hlp"
huge_name="Z:$(printf '%s' "$root/huge.hlp" | tr / '\\')"
printf 'expect The help file %s is larger than 4 MB, more than any help text; it is not read.\npress OK\n' \
  "$huge_name" >"$root/huge.txt"
run huge "$root/huge.hlp"
[ "$status" -eq 1 ] || fail "a huge file's run exited with $status, expected 1"
echo "ok: a file larger than any help text is refused"

cat >"$root/usage.txt" <<SCRIPT
expect The context "ten" is not a number from 0 to 4294967295. Usage: winhelp [-k KEYWORD] FILE [CONTEXT]
press OK
SCRIPT
run usage "$help_file" ten
[ "$status" -eq 2 ] || fail "a bad command line's run exited with $status, expected 2"
echo "ok: a bad command line is told"
