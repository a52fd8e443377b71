#pragma once
// The context OpenGL's C entry points draw into: the page's window, or a
// test's. There is one at a time, as a GLUT program has one window.

namespace ff {

class Context;

// Null until a window (or a test) has made one current.
Context* current();
void make_current(Context* context);

}  // namespace ff
