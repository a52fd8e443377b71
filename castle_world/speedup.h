#pragma once
// What makes the castle world's frame fast, and nothing the picture depends
// on. Drawing layer, beside the scene. On the desktop every fixed piece is
// compiled once into a display list; each object has a box, measured from
// its own drawing with its moving pieces in every position, and an object
// whose box lies outside the view, or wholly behind the occluders' solid
// faces (occlusion.h: worked out on the CPU, so the page hides what the
// desktop hides), is left out; a bind of the texture already bound is
// skipped. Switched off, the frame draws the scene as written: the tests and
// the benchmark compare the two, quad by quad and pixel for pixel.

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "faces.h"
#include "occlusion.h"
#include "scene.h"
#include "state.h"

namespace castle_world::speedup {

// On from the start.
void set_on(bool on);
bool on();

// Hiding what the walls cover, on from the start; off, only what lies out
// of view is left out.
void set_hiding(bool on);

// Fixed pieces from display lists, on the desktop from the start; off, they
// go as immediate vertices, as the page sends them.
void set_lists(bool on);

// The display lists, compiled now rather than by the first frame; needs the window.
void prepare();

// Every object of the scene, as the camera's view shows them, through the
// lists, leaving out what cannot be seen. The camera is loaded already.
void draw_objects(const State& s, const View& view);

// The solid faces of the occluders' fixed pieces, in scene coordinates:
// what the depth map that hides objects is made of.
const std::vector<occlusion::Face>& occluder_faces();

// Triangles the last fast frame sent, as GLU and GLUT tessellate the solids.
std::size_t triangles_drawn();

struct Box {
    float min[3], max[3];
};

// What a GLUT solid shows, having no texture coordinates of its own: the
// bound texture at the coordinate sent last.
struct Texel {
    int slot = -1;  // -1: nothing bound by this drawing
    float s = 0, t = 0;
};

// What leaving out objects()[index] takes into account: its box in scene
// coordinates, with a margin; what it leaves for a GLUT solid drawn after
// it; whether a GLUT solid of its own comes before its first bind.
struct Footprint {
    Box box;
    Texel leaves;
    bool shows_earlier;
};
const Footprint& footprint(std::size_t index);

// What a drawing covers, from the matrices the measure follows on the CPU.
Box measure(const std::function<void(Pen&)>& draw);
// Projection times camera, as the frame loads them, which the view test cuts by.
glm::dmat4 view_volume(const State& s, const View& view);

}  // namespace castle_world::speedup
