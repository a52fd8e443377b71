// The frame check's log in a page: on when the page defines Module.frameLog
// (the soak's driver does), which gets [number, end_ms, work_ms, gl_errors,
// state, primitives] a frame. A page has no thread CPU time: the work is the wall clock's.
#include <emscripten.h>

#include "frame_check.h"
#include "page.h"
#include "webgl_backend.h"

namespace scenes {

bool frame_check_on() {
    static const bool on = EM_ASM_INT({ return Module.frameLog ? 1 : 0; }) != 0;
    return on;
}

unsigned long frame_check_primitives() { return web::device() ? web::device()->take_primitives() : 0; }

void frame_check_record(const FrameRecord& r) {
    EM_ASM({ Module.frameLog.push([$0, $1, $2, $3, $4, $5]); }, double(r.number), r.end_ms, r.work_ms, r.gl_errors,
           r.state, double(r.primitives));
}

double frame_check_clock_ms() { return emscripten_get_now(); }

}  // namespace scenes

