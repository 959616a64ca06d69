#!/usr/bin/env bash
# Makes sure a CUPS server runs with a PDF printer "QuilloraPDF" as the default destination, then
# prints (on stdout, alone) the folder where that printer's PDFs arrive for the current user.
# Safe to run again: a running server and an existing printer are reused.
set -euo pipefail

printer=QuilloraPDF
log() { echo "start-cups: $*" >&2; }

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

scheduler_running() { lpstat -r 2>/dev/null | grep -q 'is running'; }

if ! scheduler_running; then
    log "starting cupsd"
    "${sudo[@]}" mkdir -p /run/cups
    # cupsd puts itself in the background; no init system is needed.
    "${sudo[@]}" cupsd
    for _ in $(seq 1 100); do
        scheduler_running && break
        sleep 0.1
    done
    if ! scheduler_running; then
        log "cupsd did not come up; its log says:"
        tail -n 20 /var/log/cups/error_log >&2 2>/dev/null || true
        exit 1
    fi
fi

# The PPD of the cups-pdf driver, by its model name (e.g. lsb/usr/cups-pdf/CUPS-PDF_opt.ppd).
model=$(lpinfo -m 2>/dev/null | awk '$1 ~ /cups-pdf\/CUPS-PDF_opt\.ppd$/ { print $1; exit }')
if [[ -z "$model" ]]; then
    model=$(lpinfo -m 2>/dev/null | awk 'tolower($1) ~ /cups-pdf/ { print $1; exit }')
fi
if [[ -z "$model" ]]; then
    log "no cups-pdf model found (is printer-driver-cups-pdf installed?)"
    exit 1
fi

if ! lpstat -p "$printer" >/dev/null 2>&1; then
    log "creating printer $printer ($model)"
    "${sudo[@]}" lpadmin -p "$printer" -E -v cups-pdf:/ -m "$model"
fi
"${sudo[@]}" lpadmin -d "$printer"
"${sudo[@]}" cupsenable "$printer"
"${sudo[@]}" cupsaccept "$printer"

# Where cups-pdf writes depends on its configuration and on who prints (root's jobs may go to
# root's home or to the anonymous spool), so a probe job tells.
stamp=$(mktemp)
probe=$(mktemp --suffix=.txt)
trap 'rm -f "$stamp" "$probe"' EXIT
echo "Quillora printer probe" >"$probe"
sleep 1 # file times have whole-second resolution on some systems: keep the stamp older
title="quillora-probe-$$"
lp -d "$printer" -t "$title" "$probe" >/dev/null

user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
candidates=("${home:-${HOME:-/root}}/PDF" "/var/spool/cups-pdf/$user" /var/spool/cups-pdf/ANONYMOUS)
found=""
for _ in $(seq 1 300); do
    for dir in "${candidates[@]}"; do
        [[ -d "$dir" ]] || continue
        found=$(find "$dir" -maxdepth 1 -iname "*quillora*probe*.pdf" -newer "$stamp" -print \
                -quit 2>/dev/null || true)
        [[ -n "$found" ]] && break 2
    done
    sleep 0.1
done
if [[ -z "$found" ]]; then
    log "the probe job did not arrive as a PDF in any of: ${candidates[*]}"
    lpstat -W all -o "$printer" >&2 || true
    tail -n 20 /var/log/cups/error_log >&2 2>/dev/null || true
    exit 1
fi
rm -f "$found"
log "printer $printer is the default; its PDFs arrive in $(dirname "$found")"
dirname "$found"
