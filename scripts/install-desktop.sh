#!/usr/bin/env bash
# Installs the desktop entry, the icon and the file types of quorvane-app for the current user, so
# that quorvane9:// and x-quorvane9:// links and library and cleaner files open in the app.
# Usage: scripts/install-desktop.sh [path/to/quorvane-app]   (default: build/bin/quorvane-app,
# else quorvane-app on PATH). Honours XDG_DATA_HOME (default ~/.local/share).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
desktop_dir="$root/resources/desktop"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"

app="${1:-}"
if [[ -z "$app" ]]; then
  if [[ -x "$root/build/bin/quorvane-app" ]]; then
    app="$root/build/bin/quorvane-app"
  else
    app="$(command -v quorvane-app || true)"
  fi
fi
if [[ -z "$app" || ! -x "$app" ]]; then
  echo "install-desktop.sh: no quorvane-app found; build it first or pass its path" >&2
  exit 2
fi
app="$(realpath "$app")"
# The Exec key gives some characters a meaning (quoting, escapes, field codes): refuse them
# rather than write an entry that runs something else.
if [[ "$app" =~ [\"\`\$\\%[:space:]] ]]; then
  echo "install-desktop.sh: the path \"$app\" holds a blank or one of \" \` \$ \\ %; move the program" >&2
  exit 2
fi

install -d "$data_home/applications" "$data_home/icons/hicolor/scalable/apps" "$data_home/mime/packages"
sed "s|^Exec=quorvane-app |Exec=$app |" "$desktop_dir/quorvane9.desktop" >"$data_home/applications/quorvane9.desktop"
chmod 0644 "$data_home/applications/quorvane9.desktop"
install -m 0644 "$desktop_dir/quorvane9.svg" "$data_home/icons/hicolor/scalable/apps/quorvane9.svg"
install -m 0644 "$desktop_dir/quorvane9-mime.xml" "$data_home/mime/packages/quorvane9.xml"

if command -v update-mime-database >/dev/null; then update-mime-database "$data_home/mime"; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database "$data_home/applications"; fi
if command -v gtk-update-icon-cache >/dev/null && [[ -f "$data_home/icons/hicolor/index.theme" ]]; then
  gtk-update-icon-cache -q "$data_home/icons/hicolor" || true
fi
echo "Installed $data_home/applications/quorvane9.desktop for $app"
