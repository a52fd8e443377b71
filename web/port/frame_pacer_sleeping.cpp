// For a program whose callbacks draw frames of their own and wait between
// them, as the gymnast's movements do; built with ASYNCIFY. A wait here
// sleeps: the main loop pauses in the middle of its callback, the browser
// shows the frame just drawn, and input that comes meanwhile waits in GLUT's
// queue until the callback returns.
#include <emscripten.h>

#include <ctime>

#include "frame_pacer.h"
#include "page.h"

namespace {

constexpr unsigned kStillPollMs = 50;

// A movement caught by the frame inspector waits until it closes.
void sleep_ms(double ms) {
    emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms + 0.5 : 0));
    while (web::frozen()) emscripten_sleep(kStillPollMs);
}

}  // namespace

// As on the desktop, a frame ends one period after the one before; even a
// late frame sleeps a moment, the turn the browser needs to show it.
void FramePacer::end_frame() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point deadline = started_ ? next_deadline(previous_, period_, now) : now;
    sleep_ms(std::chrono::duration<double, std::milli>(deadline - now).count());
    previous_ = deadline;
    started_ = true;
}

// The C library would spin through a sleep on the page's only thread; this
// one yields to the browser instead (std::this_thread::sleep_for comes here).
extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining) {
    if (remaining) *remaining = {0, 0};
    sleep_ms(double(request->tv_sec) * 1e3 + double(request->tv_nsec) / 1e6);
    return 0;
}
