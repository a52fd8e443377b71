// The frame check's log on the desktop: SCENES_FRAME_CHECK names a file that
// gets one line a frame, "number end_ms work_ms gl_errors state primitives
// heap_bytes samples".
#include <malloc.h>
#include <time.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "frame_check.h"

// The sanitizers' runtime, where the program was built with one, counts what
// it hands out itself.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace scenes {

namespace {

// Bytes allocated and not freed, by the program and its libraries (the GL
// driver among them). Unlike the resident size, it leaves out freed pages the
// allocator keeps for later and the sanitizer's shadow of them.
unsigned long long heap_in_use() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The driver counts what was drawn between two of its queries, from OpenGL
// 3.0 on; an older one, or the tests' stand-in, has nothing to say.
bool driver_counts() {
    static const bool counts = [] {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return version && std::atoi(version) >= 3;
    }();
    return counts;
}

// What a query of this kind counted since the last call (0 the first time),
// and the next one begun.
unsigned long count_since_last(GLenum target, GLuint& query) {
    if (!driver_counts()) return 0;
    GLuint n = 0;
    if (query) {
        glEndQuery(target);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
    } else {
        glGenQueries(1, &query);
    }
    glBeginQuery(target, query);
    return n;
}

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

unsigned long frame_check_primitives() {
    static GLuint query = 0;
    return count_since_last(GL_PRIMITIVES_GENERATED, query);
}

void frame_check_record(const FrameRecord& r) {
    // The samples that passed the depth test: what a view fills, which costs
    // as much as what it sends when the rasterizer is the CPU.
    static GLuint samples_query = 0;
    const unsigned long samples = count_since_last(GL_SAMPLES_PASSED, samples_query);
    std::fprintf(log_file(), "%ld %.3f %.4f %d %u %lu %llu %lu\n", r.number, r.end_ms, r.work_ms, r.gl_errors,
                 r.state, r.primitives, heap_in_use(), samples);
}

double frame_check_clock_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace scenes
