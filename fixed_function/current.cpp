/*
 * Keeps the current context in one file-local pointer, set by make_current.
 */
#include "current.h"

namespace ff {

namespace {
Context* current_context = nullptr;
}

Context* current() { return current_context; }
void make_current(Context* context) { current_context = context; }

}  // namespace ff
