/*
 * Sets a viewport over the whole window and a gluPerspective projection, then returns with the
 * model-view matrix current.
 */
#include "projection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

void load_perspective(int width, int height, const Lens& lens) {
    // Clamped first, so a window 0 high divides by 1, not by 0.
    height = std::max(height, 1);
    load_perspective(width, height, static_cast<double>(width) / height, lens);
}

void load_perspective(int width, int height, double aspect, const Lens& lens) {
    glViewport(0, 0, width, std::max(height, 1));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(lens.field_of_view, aspect, lens.near_plane, lens.far_plane);
    glMatrixMode(GL_MODELVIEW);
}
