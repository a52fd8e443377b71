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

// The frame inspector (frame_view.cpp), told by GLUT where frames begin and end.
void inspect_frame_begins();
// After a frame went to the device: true when it was the one captured, and
// the program now stands still.
bool inspect_frame_presented();
void inspect_frame_ends();
bool frozen();  // while the inspector holds the program still
// Asks for a frame to be drawn, and leaves out of every clock the time the
// program stood still (GLUT's timers and elapsed time).
void redisplay();
void hold_time(double ms);

}  // namespace web
