// The frame check's log on the desktop: SCENES_FRAME_CHECK names a file that
// gets one line a frame, "number end_ms work_ms gl_errors state".
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "frame_check.h"

namespace scenes {

namespace {

std::FILE* open_log() {
    const char* path = std::getenv("SCENES_FRAME_CHECK");
    if (!path || !*path) return nullptr;
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write the frame log\n", path);
        std::exit(1);
    }
    // Whole lines, so a reader meanwhile, or a crash, finds every frame drawn so far.
    std::setvbuf(f, nullptr, _IOLBF, BUFSIZ);
    return f;
}

std::FILE* log_file() {
    static std::FILE* const f = open_log();
    return f;
}

}  // namespace

bool frame_check_on() { return log_file() != nullptr; }

void frame_check_record(const FrameRecord& r) {
    std::fprintf(log_file(), "%ld %.3f %.4f %d %u\n", r.number, r.end_ms, r.work_ms, r.gl_errors, r.state);
}

double frame_check_clock_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace scenes
