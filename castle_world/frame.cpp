/*
 * Sets up and draws a frame. load_projection loads the lens perspective and then the camera.
 * draw_frame loads the camera, clears, sets the light, and draws the objects through the speed-ups
 * or, without them, through one plain Pen.
 */
#include "frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "faces.h"
#include "lens.h"
#include "scene.h"
#include "speedup.h"

namespace castle_world {

namespace {

constexpr GLfloat kLightAmbient[4] = {0, 0, 0, 0};
constexpr GLfloat kLightSpecular[4] = {0.2f, 0.3f, 0.3f, 1};
constexpr GLfloat kLightDiffuse[4] = {0, 0, 0, 0};
constexpr GLfloat kLightPosition[4] = {300, 2000, -20, 1};
constexpr GLfloat kMaterialSpecular[4] = {0, 0, 0, 0};
constexpr GLfloat kMaterialShininess = 50;

// Only the specular term of GL_LIGHT0 is non-zero; with GL_COLOR_MATERIAL, glColor sets the
// ambient and diffuse material.
void light(const State& s) {
    if (s.iluminacao)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    // draw_frame calls this after loading the camera, so the position goes through the view matrix
    // and stays fixed in the world; w = 1 makes it a point light.
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kMaterialSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kMaterialShininess);
}

}  // namespace

void load_projection(const State& s) {
    // At the state's own aspect, from which the speed-ups build their view volume.
    load_perspective(s.width, s.height, s.ratio, kLens);
    load_camera(camera_view(s));
}

void load_camera(const View& v) {
    glLoadIdentity();
    gluLookAt(v.eye[0], v.eye[1], v.eye[2], v.centre[0], v.centre[1], v.centre[2], 0, 1, 0);
}

void draw_frame(const State& s) {
    const View view = camera_view(s);
    load_camera(view);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    light(s);
    // The speed-ups draw every object themselves and the early return skips the plain loop.
    if (speedup::on()) {
        speedup::draw_objects(s, view);
        return;
    }
    Pen pen;
    for (const Object& o : objects()) draw_object(pen, o, s);
}

}  // namespace castle_world
