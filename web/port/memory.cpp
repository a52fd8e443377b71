// The page's memory, for the soak's driver (scripts/soak.sh), beside the JS
// heap the browser reports itself.
#include <emscripten.h>
#include <malloc.h>

#include "page.h"
#include "webgl_backend.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE double web_gl_buffer_bytes() { return web::device() ? double(web::device()->buffer_bytes()) : 0; }
// The program's own allocations, in the WebAssembly memory the JS heap does not count.
EMSCRIPTEN_KEEPALIVE double web_heap_bytes() { return double(mallinfo().uordblks); }

}  // extern "C"
