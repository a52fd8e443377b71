// The page's frame-time benchmark (tests/web/frame_time.mjs): unpaced
// frames of the program, and the renderer's floor for the same frame.
#include <emscripten.h>
#include <webgl/webgl1.h>

#include <cstddef>

#include "context.h"
#include "floor.h"
#include "page.h"
#include "probe.h"

namespace {
std::size_t floor_triangles = 0;
std::size_t sent_triangles = 0;
double cpu_ms = 0;  // of the last frames waited for, the part before the wait
}  // namespace

extern "C" {

// Unpaced frames, each drawn and waited for, as the desktop benchmark does;
// or, with wait 0, only sent (the time spent here, not in the GPU).
EMSCRIPTEN_KEEPALIVE double web_frame_time(int frames, int wait) {
    if (frames < 1) return 0;
    unsigned char pixel[4];
    const double t0 = emscripten_get_now();
    double cpu = 0;
    for (int i = 0; i < frames; ++i) {
        const double start = emscripten_get_now();
        if (!web::draw_frame()) return 0;
        cpu += emscripten_get_now() - start;
        if (wait) emscripten_glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the GPU
    }
    if (wait) cpu_ms = cpu / frames;
    return (emscripten_get_now() - t0) / frames;
}

// Of the last frames waited for, the time a frame took to send, before its
// wait: the page's own work, with the GPU idle when it began. Frames sent
// without waiting measure more, as the GPU falls behind and holds the sender.
EMSCRIPTEN_KEEPALIVE double web_frame_cpu() { return cpu_ms; }

// Draws sent so far, for the benchmark's report.
EMSCRIPTEN_KEEPALIVE double web_draw_count() { return web::context() ? double(web::context()->draws()) : 0; }

// The renderer's floor for the scene's current frame: that frame captured
// as it is drawn, then drawn again in one call (and one each for its lines and
// points), frames times, each waited for. With split 1, in as many calls as the
// layer made; with 2, each of them with its own texture, as the layer binds them.
EMSCRIPTEN_KEEPALIVE double web_floor_time(int frames, int split) {
    ff::Probe* probe = web::probe();
    if (!probe || frames < 1) return 0;
    probe->start_capture();
    const std::size_t sent_before = web::context()->triangles_sent();
    web_frame_time(1, 1);
    sent_triangles = web::context()->triangles_sent() - sent_before;
    const ff::FrameCapture capture = probe->end_capture();
    floor_triangles = capture.indices.size() / 3;
    const double ms = ff::floor_time(*web::device(), capture, frames, ff::FloorSplit(split));
    web_frame_time(1, 0);  // the scene's own picture back on the canvas
    return ms;
}

// Triangles in the last floor's draw: what reached WebGL, after the layer
// cut some at the near plane.
EMSCRIPTEN_KEEPALIVE double web_floor_triangles() { return double(floor_triangles); }

// Triangles the program sent the layer in that frame, before any cut: what
// the desktop's count is of.
EMSCRIPTEN_KEEPALIVE double web_sent_triangles() { return double(sent_triangles); }

}  // extern "C"
