// The castle's views for tests/web/frame_time.mjs, the same the desktop's
// bench/scene_benchmark draws from.
#include <emscripten.h>

#include "castle_world/shell.h"

extern "C" EMSCRIPTEN_KEEPALIVE void web_castle_view(int inside_walls) {
    castle_world::show(inside_walls ? castle_world::BenchmarkView::inside_walls : castle_world::BenchmarkView::start);
}
