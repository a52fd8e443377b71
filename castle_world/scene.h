#pragma once
// The castle world's scene: its objects, the ground's chunks, the castle's and
// the village's parts and the sky, and where each stands.
// Drawing layer.
//
// Each object is a model placed by a translation, a turn about y and a second
// translation, and a model is its pieces in drawing order. A fixed piece
// draws the same every frame; a moving one follows the gates or the sky's
// turn. The frame (frame.h) draws them all through a plain pen, or hands
// them to the speed-ups (speedup.h), which draw the same picture faster.

#include <functional>
#include <vector>

#include "faces.h"
#include "state.h"

namespace castle_world {

struct Piece {
    std::function<void(Pen&)> fixed;
    void (*moving)(Pen&, const State&) = nullptr;
};

struct Model {
    const char* name;
    std::vector<Piece> pieces;
    // Its solid faces (Pen::solid_face) hide what lies behind them.
    bool occluder = false;
};

// glTranslatef(first), glRotatef(degrees about y) if any, glTranslatef(then) if any.
struct Object {
    const Model* model;
    float first[3];
    float degrees;
    float then[3];
};

// In drawing order: the ground by its chunks, the placed objects, the sky.
const std::vector<Object>& objects();

// Pushes the matrix and places the object; the caller pops it.
void place(Pen& pen, const Object& o);
void draw_object(Pen& pen, const Object& o, const State& s);

}  // namespace castle_world
