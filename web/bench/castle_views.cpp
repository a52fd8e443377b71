// The castle's views for tests/web/frame_time.mjs, the same the desktop's
// bench/scene_benchmark draws from, by their place in kBenchmarkViews; and
// the fast path's picture against the plain one in the page, for
// tests/web/browser_test.mjs.
#include <emscripten.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "castle_world/frame.h"
#include "castle_world/shell.h"
#include "castle_world/speedup.h"
#include "context.h"
#include "web/port/page.h"

namespace {

std::vector<unsigned char> picture(bool fast) {
    const castle_world::State& s = castle_world::state;
    castle_world::speedup::set_on(fast);
    castle_world::load_projection(s);
    castle_world::draw_frame(s);
    castle_world::speedup::set_on(true);
    web::context()->present();
    std::vector<unsigned char> pixels(std::size_t(s.width) * s.height * 4);
    emscripten_glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::size_t lit_in_last_plain = 0;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_castle_view(int index) {
    if (index < 0 || index >= int(std::size(castle_world::kBenchmarkViews))) return;
    castle_world::show(castle_world::kBenchmarkViews[index]);
}

// The running program's camera at (x, y, z) with this heading and pitch,
// every gate counter at `gates` within its travel.
EMSCRIPTEN_KEEPALIVE void web_castle_place(float x, float y, float z, float heading, float pitch, int gates) {
    castle_world::State& s = castle_world::state;
    s.posX = x;
    s.posY = y;
    s.posZ = z;
    castle_world::orientMe(s, s.angle = heading);
    castle_world::Look(s, s.angle2 = pitch);
    s.porta_castelo = std::min(gates, castle_world::kDoorOpen);
    s.porta_castelo2 = std::min(gates, castle_world::kBarTravel);
    s.portao_madeira = std::min(gates, castle_world::kBridgeDown);
    s.porta_grade = std::min(gates, castle_world::kPortcullisUp);
}

// Bytes that differ between the plain and the fast picture of the running
// program's state, each drawn and read back at once.
EMSCRIPTEN_KEEPALIVE double web_castle_differing() {
    if (!web::context()) return -1;
    const std::vector<unsigned char> plain = picture(false);
    const std::vector<unsigned char> fast = picture(true);
    std::size_t differing = 0;
    lit_in_last_plain = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        differing += plain[i] != fast[i];
        if (i % 4 != 3) lit_in_last_plain += plain[i] > 8;
    }
    return double(differing);
}

// Of the last plain picture, the share of colour channels above 8/255.
EMSCRIPTEN_KEEPALIVE double web_castle_lit() {
    const castle_world::State& s = castle_world::state;
    return double(lit_in_last_plain) / (3.0 * s.width * s.height);
}

}  // extern "C"
