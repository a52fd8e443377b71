// The page's frame inspector (web/site/inspector.js): captures the next frame
// the program draws, stands the program still there, and draws that frame
// again up to any call, or in one colour per draw to find what made a pixel.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <webgl/webgl1.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "context.h"
#include "frame_clock.h"
#include "frame_inspector.h"
#include "page.h"
#include "probe.h"
#include "webgl_backend.h"

namespace {

ff::FrameInspector inspector;
bool armed = false;
bool frozen = false;
double frozen_at = 0;
std::string captured;  // the last capture's JSON, while the page reads it
std::vector<std::size_t> highlight;
std::vector<unsigned char> thumbnail;

// Draws on the device behind the context's back: afterwards the device's
// switches are set again as the context left them.
void give_back() {
    if (web::probe()) web::probe()->device_state().apply(*web::device());
}

}  // namespace

namespace web {

void inspect_frame_begins() {
    if (armed && !inspector.started() && context()) inspector.start(*context(), *probe());
}

bool inspect_frame_presented() {
    if (!inspector.started() || inspector.entries().empty()) return false;
    inspector.finish();
    armed = false;
    frozen = true;
    frozen_at = emscripten_get_now();
    emscripten_pause_main_loop();
    EM_ASM({ if (Module.inspectorCaptured) Module.inspectorCaptured(); });
    return true;
}

void inspect_frame_ends() {
    // A frame that drew nothing: the next one is captured instead.
    if (inspector.started()) inspector.finish();
}

}  // namespace web

extern "C" {

// The next frame is captured; the page hears Module.inspectorCaptured().
EMSCRIPTEN_KEEPALIVE void web_inspect_arm() {
    armed = true;
    web::redisplay();
}

EMSCRIPTEN_KEEPALIVE const char* web_inspect_json() {
    captured = inspector.json();
    return captured.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_inspect_release_json() { std::string().swap(captured); }

EMSCRIPTEN_KEEPALIVE void web_inspect_highlight(int entry) {
    if (entry < 0)
        highlight.clear();
    else
        highlight.push_back(std::size_t(entry));
}

// The frame up to entry upto (past the last: all of it), with the highlight.
EMSCRIPTEN_KEEPALIVE void web_inspect_show(int upto) {
    if (!frozen || !web::device()) return;
    inspector.show(*web::device(), upto < 0 ? ff::FrameInspector::kNone : std::size_t(upto), highlight);
    give_back();
}

// The entry that last wrote the pixel at (x, y), window pixels from the top
// left; -1 for none. The canvas is left showing the id picture: show again after.
EMSCRIPTEN_KEEPALIVE int web_inspect_pick(int x, int y) {
    if (!frozen || !web::device()) return -1;
    inspector.draw_ids(*web::device());
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", nullptr, &height);
    unsigned char rgba[4] = {0, 0, 0, 0};
    emscripten_glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    give_back();
    const std::size_t e = inspector.pick(rgba);
    return e == ff::FrameInspector::kNone ? -1 : int(e);
}

// A texture's thumbnail: width and height as two ints, then RGBA rows bottom
// first; null for a texture it has none of.
EMSCRIPTEN_KEEPALIVE const unsigned char* web_inspect_thumbnail(int device_texture) {
    const ff::Probe::Thumbnail* t = web::probe() ? web::probe()->thumbnail(unsigned(device_texture)) : nullptr;
    if (!t) return nullptr;
    thumbnail.resize(2 * sizeof(int) + t->rgba.size());
    std::memcpy(thumbnail.data(), &t->width, sizeof(int));
    std::memcpy(thumbnail.data() + sizeof(int), &t->height, sizeof(int));
    std::memcpy(thumbnail.data() + 2 * sizeof(int), t->rgba.data(), t->rgba.size());
    return thumbnail.data();
}

// The program goes on, its clocks leaving out the time it stood still.
EMSCRIPTEN_KEEPALIVE void web_inspect_resume() {
    armed = false;
    if (inspector.started()) inspector.finish();
    if (!frozen) return;
    frozen = false;
    const double paused_ms = emscripten_get_now() - frozen_at;
    web::hold_time(paused_ms);
    FrameClock::hold(std::chrono::duration_cast<FrameClock::Clock::duration>(
        std::chrono::duration<double, std::milli>(paused_ms)));
    highlight.clear();
    web::redisplay();
    emscripten_resume_main_loop();
}

}  // extern "C"
