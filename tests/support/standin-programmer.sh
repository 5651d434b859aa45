#!/bin/sh
# A stand-in device programmer for tests, told what to do by its own arguments:
#   --record FILE   write the folder it runs in, then one argument per line, to FILE (last, at exit)
#   --say TEXT      print TEXT on standard output;  --err TEXT  on standard error
#   --lines N       print "line 1" .. "line N", one every --delay seconds (default 0.2)
#   --wait-stdin    read one line from standard input and say what came ("stdin: closed" at its end)
#   --child FILE    start a child that sleeps 300 s and write its PID to FILE
#   --status N      end with exit status N (default 0)
# Any other argument is recorded and otherwise ignored, so a template's words can follow.
record= delay=0.2 status=0 all=
for a in "$@"; do all="$all$a
"; done
while [ $# -gt 0 ]; do
  case $1 in
    --record) record=$2; shift ;;
    --say) printf '%s\n' "$2"; shift ;;
    --err) printf '%s\n' "$2" >&2; shift ;;
    --delay) delay=$2; shift ;;
    --lines)
      i=1
      while [ "$i" -le "$2" ]; do printf 'line %s\n' "$i"; i=$((i + 1)); sleep "$delay"; done
      shift ;;
    --wait-stdin)
      if IFS= read -r answer; then printf 'stdin: %s\n' "$answer"; else printf 'stdin: closed\n'; fi ;;
    --child)
      sleep 300 &
      printf '%s\n' "$!" >"$2.tmp" && mv "$2.tmp" "$2"
      shift ;;
    --status) status=$2; shift ;;
  esac
  shift
done
if [ -n "$record" ]; then
  { pwd; printf '%s' "$all"; } >"$record.tmp" && mv "$record.tmp" "$record"
fi
exit "$status"
