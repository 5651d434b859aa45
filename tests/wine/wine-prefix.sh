# Sourced by the scripts that run Windows programs under Wine:
#   wine_prefix_start  makes a Wine prefix in a fresh temporary folder, starts the one Wine server
#                      that every program of the run shares, and sets the prefix up
#   wine_prefix_stop   stops that server and removes the prefix
# Wine's debug channels stay quiet, and the prefix asks for no Mono or Gecko download.

wine_prefix_start() {
  export WINEDEBUG=-all
  export WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine names Unix files in the locale's encoding, so letters outside ASCII need a UTF-8 one; the
  # English language gives the Windows code page the tests expect (Windows-1252).
  export LC_ALL=C.UTF-8
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/ravelin-wine.XXXXXX")
  export WINEPREFIX
  wineserver --persistent
  wine wineboot --init >/dev/null 2>&1
}

wine_prefix_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  unset WINEPREFIX
}
