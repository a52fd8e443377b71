// The castle's two views for tests/web/frame_time.mjs, placed as the desktop's
// bench/scene_benchmark places them: gates closed, the camera at its start,
// or inside the walls looking at the keep over the village.
#include <emscripten.h>

#include "shell.h"

extern "C" EMSCRIPTEN_KEEPALIVE void web_castle_view(int inside_walls) {
    castle_world::state = castle_world::State{};
    castle_world::state.posX = inside_walls ? 850 : castle_world::kStartX;
    castle_world::state.posZ = inside_walls ? 600 : castle_world::kStartZ;
}
