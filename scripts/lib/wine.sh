# Sourced by the scripts: a Wine prefix of the project's own, never the
# user's ~/.wine.

# tw_wine_prefix DIR: uses DIR as the Wine prefix, making and configuring
# it on first use (scripts/lib/make-wine-prefix).
tw_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "wine: making the prefix $WINEPREFIX" >&2
  "$(dirname "${BASH_SOURCE[0]}")/make-wine-prefix" || true
}

# The Windows form of a Unix path: Wine's Z: drive is the Unix root.
tw_windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

# Ends the prefix's Wine processes (only this prefix's).
tw_wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && timeout 30 wineserver -k 2>/dev/null || true
}
