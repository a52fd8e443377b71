#include "frame_check.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>

namespace scenes {

namespace {

// glGetError keeps one flag a kind of error; the loop ends when all are taken,
// but a broken context could answer an error for ever.
constexpr int kMaxErrorsAFrame = 32;

long frames_checked = 0;

double wall_ms() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int CheckedFrame::take_gl_errors(long frame_number) {
    int n = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR && n < kMaxErrorsAFrame; e = glGetError()) {
        std::fprintf(stderr, "frame %ld: GL error 0x%04x\n", frame_number, unsigned(e));
        ++n;
    }
    return n;
}

unsigned CheckedFrame::state_signature() {
    static constexpr GLenum kSwitches[] = {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4,
                                           GL_LIGHT5,   GL_LIGHT6, GL_LIGHT7, GL_TEXTURE_2D, GL_FOG, GL_CULL_FACE,
                                           GL_BLEND};
    unsigned bits = 0;
    for (unsigned i = 0; i < sizeof kSwitches / sizeof *kSwitches; ++i)
        if (glIsEnabled(kSwitches[i])) bits |= 1u << i;
    return bits;
}

CheckedFrame::CheckedFrame() : on_(frame_check_on()) {
    if (on_) start_ms_ = frame_check_clock_ms();
}

CheckedFrame::~CheckedFrame() {
    if (!on_) return;
    const double work = frame_check_clock_ms() - start_ms_;
    ++frames_checked;
    const unsigned long primitives = frame_check_primitives();  // before the errors: its own would show
    const int errors = take_gl_errors(frames_checked);
    frame_check_record({frames_checked, wall_ms(), work, errors, state_signature(), primitives});
}

}  // namespace scenes
