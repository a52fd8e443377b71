// The castle's views for tests/web/frame_time.mjs, the same the desktop's
// bench/scene_benchmark draws from, by their place in kBenchmarkViews.
#include <emscripten.h>

#include <iterator>

#include "castle_world/shell.h"
#include "castle_world/speedup.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_castle_view(int index) {
    if (index < 0 || index >= int(std::size(castle_world::kBenchmarkViews))) return;
    castle_world::show(castle_world::kBenchmarkViews[index]);
}

// The plain path (0) or the fast one, for the pictures' comparison.
EMSCRIPTEN_KEEPALIVE void web_castle_fast(int on) { castle_world::speedup::set_on(on != 0); }

}  // extern "C"
