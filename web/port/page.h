#pragma once
// The page's one window, as the measuring tools beside it (frame_time.cpp)
// see it: its frame, its context, and the probe and device below that.

namespace ff {
class Context;
class Probe;
class WebGLBackend;
}  // namespace ff

namespace web {

// Draws the program's frame once, as the main loop would, but without input,
// timers or idle; false before there is a window with a display callback.
bool draw_frame();
// Null until glutCreateWindow has made the WebGL context.
ff::Context* context();
ff::Probe* probe();
ff::WebGLBackend* device();

}  // namespace web
