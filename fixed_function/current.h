#pragma once
// The context OpenGL's C entry points draw into: the page's window, or a
// test's. There is one at a time, as a GLUT program has one window. Inline,
// since every call of a frame asks for it.

namespace ff {

class Context;

namespace detail {
inline Context* current_context = nullptr;
}  // namespace detail

// Null until a window (or a test) has made one current.
inline Context* current() { return detail::current_context; }
inline void make_current(Context* context) { detail::current_context = context; }

}  // namespace ff
