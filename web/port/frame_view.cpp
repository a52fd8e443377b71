// The page's frame inspector (web/site/frame_view.js): captures the next frame
// the program draws, stands the program still there, and draws that frame
// again up to any call, or in one colour per draw to find what made a pixel.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <webgl/webgl1.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "context.h"
#include "frame_clock.h"
#include "frame_tree.h"
#include "page.h"
#include "probe.h"
#include "webgl_backend.h"

namespace {

ff::FrameInspector inspector;
bool armed = false;
bool still = false;  // the program stands on the captured frame
double still_since = 0;
// The last capture as the page reads it, until it has.
ff::FrameInspector::Columns columns;
std::string captured, names, sources;
std::uint32_t layout[14];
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

// Emscripten's own pause would end the runtime (nothing else keeps it
// alive): the main loop goes on and its frames do nothing instead.
bool frozen() { return still; }

bool inspect_frame_presented() {
    if (!inspector.started() || inspector.entries().empty()) return false;
    inspector.finish();
    armed = false;
    still = true;
    still_since = emscripten_get_now();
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

// Where the capture lies in memory: the entries, their arguments, JSON for
// the rest, the names and sources joined by line ends, then each column.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_inspect_capture() {
    columns = inspector.columns();
    captured = inspector.json();
    names.clear();
    for (const std::string& n : columns.names) names += n + '\n';
    sources.clear();
    for (const std::string& s : columns.sources) sources += s + '\n';
    const auto at = [](const void* p) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(p)); };
    const std::uint32_t all[] = {std::uint32_t(columns.name.size()), std::uint32_t(columns.args.size()),
                                 at(captured.c_str()), at(names.c_str()), at(sources.c_str()),
                                 at(columns.name.data()), at(columns.source.data()), at(columns.parent.data()),
                                 at(columns.end.data()), at(columns.state.data()), at(columns.triangles.data()),
                                 at(columns.replayed.data()), at(columns.first_arg.data()), at(columns.args.data())};
    std::copy(std::begin(all), std::end(all), layout);
    return layout;
}

EMSCRIPTEN_KEEPALIVE void web_inspect_release() {
    columns = {};
    std::string().swap(captured);
    std::string().swap(names);
    std::string().swap(sources);
}

EMSCRIPTEN_KEEPALIVE void web_inspect_highlight(int entry) {
    if (entry < 0)
        highlight.clear();
    else
        highlight.push_back(std::size_t(entry));
}

// The frame up to entry upto (past the last: all of it), with the highlight.
EMSCRIPTEN_KEEPALIVE void web_inspect_show(int upto) {
    if (!still || !web::device()) return;
    inspector.show(*web::device(), upto < 0 ? ff::FrameInspector::kNone : std::size_t(upto), highlight);
    give_back();
}

// The entry that last wrote the pixel at (x, y), window pixels from the top
// left; -1 for none. The canvas is left showing the id picture: show again after.
EMSCRIPTEN_KEEPALIVE int web_inspect_pick(int x, int y) {
    if (!still || !web::device()) return -1;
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
    if (!still) return;
    still = false;
    const double paused_ms = emscripten_get_now() - still_since;
    web::hold_time(paused_ms);
    FrameClock::hold(std::chrono::duration_cast<FrameClock::Clock::duration>(
        std::chrono::duration<double, std::milli>(paused_ms)));
    highlight.clear();
    web::redisplay();
}

}  // extern "C"
