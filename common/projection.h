#pragma once
// The perspective every program's reshape loads: a viewport over the whole
// window and a projection from gluPerspective, leaving the model-view matrix
// current for the frame. Calls OpenGL and GLU; the lens stays the program's.

struct Lens {
    double field_of_view;  // vertical, degrees
    double near_plane;
    double far_plane;
};

// For a window of this size, at its own aspect. A height under 1 counts as
// 1: a minimised window must not divide by zero.
void load_perspective(int width, int height, const Lens& lens);

// The same at an aspect the caller keeps, for a program that builds its own
// view volume from that very number.
void load_perspective(int width, int height, double aspect, const Lens& lens);
