/*
 * Defines the world's models and builds, once, the list of placed objects in drawing order: the
 * ground's chunks, the village, walls and castle, then the sky. place pushes the pen's matrix and
 * applies an object's first translation, its turn about y and its second translation, skipping
 * each one that is zero. draw_object calls place, runs each piece's fixed drawing and then its
 * moving one, and pops. A piece with only a moving part, such as the sky's turn, changes the
 * matrix for the pieces after it.
 */
#include "scene.h"

#include "castle.h"
#include "landscape.h"
#include "village.h"

namespace castle_world {

namespace {

// --- the models ---------------------------------------------------------------

void turn_sky(Pen& pen, const State& s) { pen.rotate(s.mov_ceu, 0, 0, 1); }

// Marks models whose solid faces are filled into the occlusion depth map.
constexpr bool kOccluder = true;

const Model kTaverna{"taverna", {{taverna}}};
const Model kCasa1{"casa1", {{casa1}}};
const Model kCasa2{"casa2", {{casa2}}};
// The gatehouse and the keep split where their gates come.
const Model kPortao{"portao",
                    {{portao_wall}, {nullptr, portao_machinery}, {portao_towers}, {nullptr, portao_grade}},
                    kOccluder};
const Model kMuro{"muro", {{muro}}, kOccluder};
const Model kMuro2{"muro2", {{muro2}}, kOccluder};
const Model kCastelo{"castelo", {{castelo_front}, {nullptr, castelo_door}, {castelo_rest}}, kOccluder};
const Model kPlaca{"placa_vende", {{placa_vende}}};
const Model kFonte{"fonte", {{fonte}}};
// The turn is a moving piece with no fixed part, placed first so that it rotates the sky drawn
// after it.
const Model kCeu{"ceu", {{nullptr, turn_sky}, {ceu}}};

// The ground by chunks, (ci, cj) at ci * kChunks + cj.
const std::vector<Model> kGround = [] {
    std::vector<Model> chunks;
    for (int ci = 0; ci < kChunks; ++ci)
        for (int cj = 0; cj < kChunks; ++cj)
            chunks.push_back({"chao", {{[ci, cj](Pen& pen) { chao_chunk(pen, ci, cj); }}}, kOccluder});
    return chunks;
}();

std::vector<Object> make_objects() {
    std::vector<Object> o;
    for (const Model& chunk : kGround) o.push_back({&chunk, {0, 0, 0}, 0, {0, 0, 0}});
    o.push_back({&kTaverna, {650, 0, 500}, 0, {0, 0, 0}});
    // There are fourteen casa1 houses, with i from 1 to 7 and j of 1 or 4, each moved after the
    // -90 turn; for example, i = 2 and j = 4 give then = (100, 0, 220).
    for (int i = 1; i <= 7; ++i)
        for (int j : {1, 4}) o.push_back({&kCasa1, {1000, 0, 500}, -90, {50.0f * i, 0, 55.0f * j}});
    for (int i = 1; i <= 3; ++i)
        for (int j : {1, 4}) o.push_back({&kCasa2, {1200, 0, 500}, -90, {100.0f * i, 0, 125.0f * j}});
    o.push_back({&kPortao, {750, 0, 200}, 0, {0, 0, 0}});
    o.push_back({&kMuro, {640, 0, 210}, 180, {0, 0, 0}});
    o.push_back({&kMuro, {1070, 0, 200}, 0, {0, 0, 0}});
    o.push_back({&kMuro, {80, 0, 260}, -90, {0, 0, 0}});
    o.push_back({&kMuro, {1640, 0, 260}, -90, {0, 0, 0}});
    o.push_back({&kMuro, {80, 0, 880}, -90, {0, 0, 0}});
    o.push_back({&kMuro, {1640, 0, 880}, -90, {0, 0, 0}});
    o.push_back({&kMuro2, {130, 0, 1440}, 0, {0, 0, 0}});
    o.push_back({&kCastelo, {750, 0, 1000}, 0, {0, 0, 0}});
    o.push_back({&kPlaca, {890, 0, 950}, 0, {0, 0, 0}});
    o.push_back({&kFonte, {845, 0, 700}, 0, {0, 0, 0}});
    o.push_back({&kCeu, {850, 0, 850}, 0, {0, 0, 0}});
    return o;
}

// This is true when any axis is nonzero, so place skips a translation by zero.
bool moves(const float (&v)[3]) { return v[0] != 0 || v[1] != 0 || v[2] != 0; }

}  // namespace

const std::vector<Object>& objects() {
    static const std::vector<Object> all = make_objects();
    return all;
}

void place(Pen& pen, const Object& o) {
    pen.push();
    if (moves(o.first)) pen.translate(o.first[0], o.first[1], o.first[2]);
    if (o.degrees != 0) pen.rotate(o.degrees, 0, 1, 0);
    if (moves(o.then)) pen.translate(o.then[0], o.then[1], o.then[2]);
}

void draw_object(Pen& pen, const Object& o, const State& s) {
    place(pen, o);
    for (const Piece& piece : o.model->pieces) {
        if (piece.fixed) piece.fixed(pen);
        if (piece.moving) piece.moving(pen, s);
    }
    pen.pop();
}

}  // namespace castle_world
