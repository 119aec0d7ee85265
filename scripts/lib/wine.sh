# Sourced by the scripts: a Wine prefix of the project's own, never the
# user's ~/.wine.

# tw_wine_prefix DIR: uses DIR as the Wine prefix, making and configuring
# it on first use (scripts/wine-prefix.reg, and Wine's caption-button font,
# which Debian's Wine does not find by itself).
tw_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "wine: making the prefix $WINEPREFIX" >&2
  timeout 180 wineboot -i >/dev/null 2>&1
  timeout 60 wine regedit /S "$(tw_windows_path scripts/wine-prefix.reg)" >/dev/null 2>&1
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  timeout 60 wineserver -w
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
