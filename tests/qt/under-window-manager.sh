#!/bin/sh
# Runs a command on a virtual X screen of WIDTHxHEIGHT whose windows openbox frames as a desktop
# does, and exits with the command's status. The command starts once openbox manages the screen,
# and openbox ends when the command has ended.
#   tests/qt/under-window-manager.sh WIDTHxHEIGHT command [argument...]
set -eu
if [ "${1:-}" != --on-screen ]; then
    size="$1"
    shift
    exec xvfb-run -a -s "-screen 0 ${size}x24" "$0" --on-screen "$@"
fi
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# openbox starts a command line of its own, not the shell's: the command goes into a script.
{
    printf '#!/bin/sh\n'
    for word in "$@"; do
        printf "'%s' " "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")"
    done
    printf '\necho $? > "%s/status"\nopenbox --exit\n' "$work"
} > "$work/run"
chmod +x "$work/run"
openbox --startup "$work/run"
[ -f "$work/status" ] || { echo "openbox ended before the command did" >&2; exit 1; }
exit "$(cat "$work/status")"
