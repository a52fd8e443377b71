#!/usr/bin/env bash
# soak.sh PROGRAM SECONDS [desktop|page|both]: drives PROGRAM with random
# input at a person's fast pace for SECONDS (its keys from its key table but
# Esc, held or tapped, several at once; the pointer moved and clicked; its
# menu's entries), and prints one line a side: events sent, frames drawn, GL
# errors, sanitizer reports, page errors, memory and median frame time at the
# first and last tenth after the warm-up.
#   desktop  the program built with AddressSanitizer and UBSan (build-asan/),
#            under a private Xvfb, its frame check on
#   page     its page (build-web/) in headless Chromium
# Exits non-zero on a crash, a GL error, a sanitizer report, a page error,
# memory growing by more than the larger of 5 % and 8 MB, or the median frame
# time by more than 20 %. SOAK_SEED repeats a run's input; SOAK_SITE_BUILT=1
# uses build-web/ as it is; SOAK_KEEP_LOG=FILE keeps the desktop's frame log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]] || ! [[ ${3:-both} =~ ^(desktop|page|both)$ ]]; then
    echo "usage: soak.sh PROGRAM SECONDS [desktop|page|both]" >&2
    exit 2
fi
program=$1
seconds=$2
side=${3:-both}
keys=
for k in "$ROOT"/*/"$program.keys"; do [ -f "$k" ] && keys=$k; done
if [ -z "$keys" ]; then
    echo "soak.sh: no program $program (no key table $program.keys)" >&2
    exit 2
fi
asan=$ROOT/build-asan
site=$ROOT/build-web

if [ "$side" != desktop ] && [ "${SOAK_SITE_BUILT:-}" != 1 ]; then
    "$ROOT/scripts/web.sh" build >/dev/null
fi
if [ "$side" != page ]; then
    setup_packages test
    setup_configure "$asan" -DSCENES_SANITIZE=ON -DSCENES_BENCHMARK=OFF >/dev/null
    cmake --build "$asan" -j "$(nproc)" --target "$program" >/dev/null
    if [ ! -d "$ROOT/tests/web/node_modules/puppeteer-core" ]; then
        (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund >/dev/null)
    fi
fi

status=0
for s in desktop page; do
    [ "$side" = both ] || [ "$side" = "$s" ] || continue
    folder=$asan
    [ "$s" = page ] && folder=$site
    node "$ROOT/tests/web/soak.mjs" "$s" "$program" "$seconds" "$keys" "$folder" || status=1
done
exit $status
