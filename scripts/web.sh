#!/usr/bin/env bash
# web.sh [build|serve|test]: the scenes in a browser.
#   build (default)  installs what is missing, builds the site into build-web/
#   serve            builds, then serves build-web/ on 127.0.0.1 with the
#                    pages' Content-Security-Policy and prints its address
#   test             builds, then runs the browser tests against the desktop
#                    programs, the pages on phones and their console, and the
#                    pages under their policy and given bad input (the
#                    layer's own tests run with the unit tests)
#   frame-time [ROUNDS]  builds, then prints each view's frame time in the
#                    browser beside the renderer's floor and the desktop's time
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$root/build-web
native=$root/build-web-native
programs=(building_tour castle_world gymnast snow_room bezier_lights glew_probe)
data_programs=(building_tour castle_world gymnast)
action=${1:-build}

# The desktop build's packages, as the other scripts install them.
source "$root/scripts/setup.sh"

install_missing() {
    setup_packages run
    local missing=() entry
    # A command, and the package that brings it when it is missing.
    for entry in emcc:emscripten chromium:chromium node:nodejs npm:npm Xvfb:xvfb xset:x11-xserver-utils xdotool:xdotool \
        import:imagemagick apitrace:apitrace; do
        command -v "${entry%%:*}" >/dev/null || missing+=("${entry#*:}")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "== installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ] || [ ! -d "$root/tests/web/node_modules/@axe-core/puppeteer" ]; then
        echo "== installing the browser driver (npm ci in tests/web)"
        (cd "$root/tests/web" && npm ci --no-audit --no-fund)
    fi
    if [ ! -d "$root/web/site/node_modules/highlight.js" ]; then
        echo "== installing the pages' highlighter (npm ci in web/site)"
        (cd "$root/web/site" && npm ci --no-audit --no-fund)
    fi
}

build_native() {
    # The desktop programs (the pictures to match) and the data generator.
    cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$native" -j2 --target "${programs[@]}" scenes_datagen
    # The desktop's frame times, beside the browser's.
    if [ "$action" = frame-time ]; then cmake --build "$native" -j2 --target scene_benchmark; fi
    # Each program's data alone in its folder, for the browser's file system.
    local p
    for p in "${data_programs[@]}"; do "$native/tools/datagen/scenes_datagen" "$p" "$native/web-data/$p"; done
}

# highlight.js's core and its C++ language, from npm's CommonJS files, as one
# script for the pages (no network at run time), with its theme and licence.
bundle_highlighter() {
    local hljs=$root/web/site/node_modules/highlight.js
    {
        echo "/* highlight.js $(node -p "require('$hljs/package.json').version"), BSD-3-Clause: see highlight.LICENSE.txt */"
        echo "window.hljs = (function (module) {"
        cat "$hljs/lib/core.js"
        echo "return module.exports; })({});"
        echo "hljs.registerLanguage('cpp', (function (module) {"
        cat "$hljs/lib/languages/cpp.js"
        echo "return module.exports; })({}));"
    } >"$site/highlight.js"
    cp "$hljs/styles/a11y-light.css" "$site/highlight.css"
    cp "$hljs/LICENSE" "$site/highlight.LICENSE.txt"
}

build_site() {
    # emscripten's optimiser needs its acorn from Debian's node modules.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$root/web" -B "$site/cmake" -DCMAKE_BUILD_TYPE=Release -DDATA_DIR="$native/web-data" >/dev/null
    cmake --build "$site/cmake" -j2
    cp "$root"/web/site/{index.js,style.css,page.js,source.js,source.css,frame_view.js,frame_view.css} "$site/"
    bundle_highlighter
    # The policy the server sends, declared in each page too, less
    # frame-ancestors, which a browser obeys only in the header.
    local policy
    policy=$(sed "s/; frame-ancestors [^;]*//" "$root/web/site/csp.txt")
    sed "s/@POLICY@/$policy/" "$root/web/site/index.html" >"$site/index.html"
    cmake -DMODE=site -DROOT="$root" -DIN="$root/web/site/scenes.json" -DOUT="$site/scenes.json" -P "$root/cmake/key_table.cmake"
    for p in "${programs[@]}"; do
        mkdir -p "$site/$p"
        cp "$site/cmake/site/$p/$p".* "$site/$p/"
        rm -rf "$site/$p/source"
        cp -r "$site/cmake/site/$p/"{sources.json,source} "$site/$p/"
        # A program's data is fetched by its page, which checks it came whole.
        local package=""
        if [ -f "$site/$p/$p.data" ]; then
            package=" data-package=\"$p.data\" data-package-size=\"$(stat -c %s "$site/$p/$p.data")\""
        fi
        sed -e "s/@NAME@/$p/g" -e "s/@POLICY@/$policy/" -e "s/@PACKAGE@/$package/" "$root/web/site/scene.html" >"$site/$p/index.html"
    done
    # The policy allows no code made from text, in our scripts or the runtime's.
    if grep -l -E '\beval\(|new Function\b' "$site"/*.js "$site"/*/*.js; then
        echo "web.sh: the files above make code from text, which the pages' policy refuses" >&2
        exit 1
    fi
    echo "== the index's pictures"
    node "$root/tests/web/site_pictures.mjs" "$site"
}

serve() {
    local port=${WEB_PORT:-8000}
    while ! python3 -c "import socket; s=socket.socket(); s.bind(('127.0.0.1', $port))" 2>/dev/null; do
        port=$((port + 1))
    done
    echo "The scenes: http://127.0.0.1:$port/"
    exec python3 "$root/scripts/serve_site.py" "$site" "$port" "$root/web/site/csp.txt"
}

install_missing
build_native
build_site
case "$action" in
build) echo "Built into $site; 'scripts/web.sh serve' serves it." ;;
serve) serve ;;
test)
    node "$root/tests/web/browser_test.mjs" "$site" "$native"
    node "$root/tests/web/source_panel_test.mjs" "$site" "$root"
    node "$root/tests/web/phone_test.mjs" "$site"
    node "$root/tests/web/strict_page_test.mjs" "$site"
    node "$root/tests/web/frame_view_test.mjs" "$site" "$native"
    ;;
frame-time) node "$root/tests/web/frame_time.mjs" "$site" "$native" 100 "${2:-3}" ;;
*)
    echo "usage: web.sh [build|serve|test|frame-time]" >&2
    exit 2
    ;;
esac
