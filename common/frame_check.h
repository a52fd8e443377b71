#pragma once
// A debug switch of the frame, off unless asked for: with it on, each frame
// ends by taking every error OpenGL raised while it was drawn, writes each
// to standard error with the frame's number, and hands the frame's record
// to the log (frame_log.cpp: a file on the desktop, the page's hook in a
// browser). scripts/soak.sh turns it on to run a program for a long time.
//
//   void display() {
//       scenes::CheckedFrame frame;  // first thing of the frame's drawing
//       ...draw, swap...
//   }                                // the check, after the swap

namespace scenes {

// One frame as the log sees it.
struct FrameRecord {
    long number;      // from 1
    double end_ms;    // since the program started
    double work_ms;   // time spent drawing it: CPU time of the drawing thread where there is one
    int gl_errors;    // raised while it was drawn
    unsigned state;   // the switches that change a frame's cost, a bit each (state_signature)
    unsigned long primitives;  // points, lines and triangles it sent to be drawn (0: not counted)
};

// Whether the switch is on; decided once, at the first frame.
bool frame_check_on();
// Appends a record to the log; only called while the switch is on.
void frame_check_record(const FrameRecord& record);
// Primitives drawn since the last call: the driver's count on the desktop,
// the layer's in a page. What a frame costs follows what it shows: frames
// are compared with frames that drew about as much.
unsigned long frame_check_primitives();
// The drawing thread's CPU time, or the wall clock where there is none: a
// busy machine delays a frame without making it cost more.
double frame_check_clock_ms();

class CheckedFrame {
public:
    CheckedFrame();
    ~CheckedFrame();
    CheckedFrame(const CheckedFrame&) = delete;
    CheckedFrame& operator=(const CheckedFrame&) = delete;

    // Errors after a frame, each written to standard error: the check itself,
    // apart from the clock, for the tests.
    static int take_gl_errors(long frame_number);
    // The switches a key can flip that change what a frame costs (lighting,
    // each light, texturing, fog, culling, blending), as they are at its end:
    // frames are compared with frames drawn the same way.
    static unsigned state_signature();

private:
    bool on_;
    double start_ms_ = 0;
};

}  // namespace scenes
