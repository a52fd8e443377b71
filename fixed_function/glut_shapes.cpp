// GLUT's solids and wire shapes, tessellated as the desktop's GLUT does
// (shapes.cpp) and drawn into the current context.
#include <GL/glut.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "context.h"
#include "current.h"
#include "shapes.h"

namespace {

enum class ShapeKind {
    solid_sphere, wire_sphere, solid_cone, wire_cone, solid_torus, wire_torus, solid_teapot, wire_teapot, solid_cube,
    wire_cube
};

// A shape by its kind and its arguments as GLUT takes them; unused ones are 0.
struct ShapeKey {
    ShapeKind kind;
    double size;    // a cube's or teapot's size, a sphere's radius, a cone's base radius, a torus's inner radius
    double length;  // a cone's height, a torus's outer radius
    int slices;     // around the axis; a torus's sides
    int stacks;     // along the axis; a torus's rings
    bool operator<(const ShapeKey& o) const {
        return std::tie(kind, size, length, slices, stacks) < std::tie(o.kind, o.size, o.length, o.slices, o.stacks);
    }
};

// Shapes are cached by kind and size: the programs draw the same few many times a frame.
const ff::Mesh& cached(const ShapeKey& key, ff::Mesh (*make)(const ShapeKey&)) {
    static std::map<ShapeKey, ff::Mesh> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make(key)).first;
    return it->second;
}

// The call's arguments as GLUT takes them: a size; a radius with its
// divisions; or two lengths with them.
std::vector<double> arguments(const ShapeKey& k) {
    switch (k.kind) {
        case ShapeKind::solid_cube: case ShapeKind::wire_cube: case ShapeKind::solid_teapot:
        case ShapeKind::wire_teapot: return {k.size};
        case ShapeKind::solid_sphere: case ShapeKind::wire_sphere: return {k.size, double(k.slices), double(k.stacks)};
        default: return {k.size, k.length, double(k.slices), double(k.stacks)};
    }
}

// The call as written goes to the observers, then the shape to the context.
void draw_cached(const char* name, const ShapeKey& key, ff::Mesh (*make)(const ShapeKey&)) {
    ff::Context* c = ff::current();
    if (!c) return;
    const ff::Mesh& mesh = cached(key, make);
    if (c->observed()) {
        ff::Call call{name, arguments(key), {}};
        call.vertices = mesh.sent;
        c->notify(std::move(call));
    }
    c->draw_shape(mesh);
}

}  // namespace

extern "C" {

void glutSolidCube(double size) {
    draw_cached("glutSolidCube", {ShapeKind::solid_cube, size, 0, 0, 0},
                [](const ShapeKey& k) { return ff::solid_cube(float(k.size)); });
}
void glutWireCube(double size) {
    draw_cached("glutWireCube", {ShapeKind::wire_cube, size, 0, 0, 0},
                [](const ShapeKey& k) { return ff::wire_cube(float(k.size)); });
}
void glutSolidSphere(double radius, GLint slices, GLint stacks) {
    draw_cached("glutSolidSphere", {ShapeKind::solid_sphere, radius, 0, slices, stacks},
                [](const ShapeKey& k) { return ff::solid_sphere(float(k.size), k.slices, k.stacks); });
}
void glutWireSphere(double radius, GLint slices, GLint stacks) {
    draw_cached("glutWireSphere", {ShapeKind::wire_sphere, radius, 0, slices, stacks},
                [](const ShapeKey& k) { return ff::wire_sphere(float(k.size), k.slices, k.stacks); });
}
void glutSolidCone(double base, double height, GLint slices, GLint stacks) {
    draw_cached("glutSolidCone", {ShapeKind::solid_cone, base, height, slices, stacks},
                [](const ShapeKey& k) { return ff::solid_cone(float(k.size), float(k.length), k.slices, k.stacks); });
}
void glutWireCone(double base, double height, GLint slices, GLint stacks) {
    draw_cached("glutWireCone", {ShapeKind::wire_cone, base, height, slices, stacks},
                [](const ShapeKey& k) { return ff::wire_cone(float(k.size), float(k.length), k.slices, k.stacks); });
}
void glutSolidTorus(double inner, double outer, GLint sides, GLint rings) {
    draw_cached("glutSolidTorus", {ShapeKind::solid_torus, inner, outer, sides, rings},
                [](const ShapeKey& k) { return ff::solid_torus(float(k.size), float(k.length), k.slices, k.stacks); });
}
void glutWireTorus(double inner, double outer, GLint sides, GLint rings) {
    draw_cached("glutWireTorus", {ShapeKind::wire_torus, inner, outer, sides, rings},
                [](const ShapeKey& k) { return ff::wire_torus(float(k.size), float(k.length), k.slices, k.stacks); });
}
void glutSolidTeapot(double size) {
    draw_cached("glutSolidTeapot", {ShapeKind::solid_teapot, size, 0, 0, 0},
                [](const ShapeKey& k) { return ff::solid_teapot(float(k.size)); });
}
void glutWireTeapot(double size) {
    draw_cached("glutWireTeapot", {ShapeKind::wire_teapot, size, 0, 0, 0},
                [](const ShapeKey& k) { return ff::wire_teapot(float(k.size)); });
}

}  // extern "C"
