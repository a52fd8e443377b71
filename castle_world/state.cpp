/*
 * Keeps the first-person camera and the world's counters in a State passed by reference: the key
 * and mouse handlers only set per-step rates or flip switches, and step then applies the held
 * motion, heading and pitch in that order before moving the gate counters one notch. orientMe and
 * Look turn heading and pitch into the look offset, which camera_view adds to the eye. face and
 * the stand table place a fresh state for the benchmarks.
 */
#include "state.h"

#include <cmath>

namespace castle_world {

// At the start heading of pi, sin gives about 0 and -cos gives 1, so the look offset points along
// +z.
State::State() { orientMe(*this, angle); }

View camera_view(const State& s) {
    // Crouching adds a negative agachar to the eye alone, so with kCrouch the eye drops from posY
    // 20 to -10 while posY itself stays.
    const float eye_y = s.posY + s.agachar;
    return View{{s.posX, eye_y, s.posZ}, {s.posX + s.lx, eye_y + s.ly, s.posZ + s.lz}};
}

void orientMe(State& s, float a) {
    s.lx = float(std::sin(double(a)));
    s.lz = float(-std::cos(double(a)));
}

void Look(State& s, float a) { s.ly = float(std::sin(double(a))); }

// Moves along the look offset scaled by i. Walking sets i to 16, so each step covers 16 * 0.4 =
// 6.4 units in x and z, and height changes only in god mode.
void moveMeFlat(State& s, int i) {
    s.posX += i * s.lx * kStepLength;
    if (s.god_mode) s.posY += i * s.ly * kStepLength;
    s.posZ += i * s.lz * kStepLength;
}

void resize(State& s, int w, int h) {
    if (h == 0) h = 1;
    s.width = w;
    s.height = h;
    s.ratio = float(w) / float(h);
}

// Each axis turns by a fixed amount per call, whatever the pointer's distance from the centre: at
// width 640 the centre is 320, and x = 330 or x = 600 both add 0.08 to the heading.
bool MoveMouse(State& s, int x, int y) {
    const int cx = s.width / 2;
    const int cy = s.height / 2;
    bool moved = false;
    if (x > cx) {
        s.angle += kMouseTurn;
        orientMe(s, s.angle);
        moved = true;
    }
    if (x < cx) {
        s.angle -= kMouseTurn;
        orientMe(s, s.angle);
        moved = true;
    }
    if (y > cy) {
        s.angle2 -= kMouseLook;
        Look(s, s.angle2);
        moved = true;
    }
    if (y < cy) {
        s.angle2 += kMouseLook;
        Look(s, s.angle2);
        moved = true;
    }
    return moved;
}

void key_down(State& s, unsigned char k) {
    switch (k) {
    // The speed is copied when the key goes down, so pressing v while already walking changes
    // nothing until w or s is pressed again.
    case 'w': s.deltaMove = s.velocidade; break;
    case 's': s.deltaMove = -s.velocidade; break;
    case 'a': s.deltaAngle = -kTurnRate; break;
    case 'd': s.deltaAngle = kTurnRate; break;
    case 'v': s.velocidade = kRunSpeed; break;
    case 'z': s.agachar = kCrouch; break;
    default: break;
    }
}

bool key_up(State& s, unsigned char k) {
    switch (k) {
    case 'w':
    case 's': s.deltaMove = 0; break;
    case 'a':
    case 'd': s.deltaAngle = 0; break;
    case 'v': s.velocidade = kWalkSpeed; break;
    case 'z': s.agachar = 0; break;
    case key::esc: return true;
    default: break;
    }
    return false;
}

void special_down(State& s, int k) {
    switch (k) {
    case key::up: s.deltaLook = kLookRate; break;
    case key::down: s.deltaLook = -kLookRate; break;
    case key::f2: s.god_mode = !s.god_mode; break;
    case key::f7: s.iluminacao = !s.iluminacao; break;
    case key::insert: s.abrir_porta = !s.abrir_porta; break;
    case key::page_down: s.abrir_portao = !s.abrir_portao; break;
    case key::page_up: s.abrir_portao2 = !s.abrir_portao2; break;
    default: break;
    }
}

void special_up(State& s, int k) {
    if (k == key::up || k == key::down) s.deltaLook = 0;
}

// Each counter moves one unit per call toward its flag and stops at its limit: the door at 120,
// the drawbridge at 90 and the portcullis at 90, and all of them at 0 when closing.
void step_gates(State& s) {
    if (s.abrir_porta) {
        if (s.porta_castelo < kDoorOpen) ++s.porta_castelo;
    } else if (s.porta_castelo >= 1) {
        --s.porta_castelo;
    }
    // The bar follows the door only through its first stretch, so after a full
    // close it rests where value 1 left it.
    if (s.porta_castelo >= 1 && s.porta_castelo <= kBarTravel) s.porta_castelo2 = s.porta_castelo;

    if (s.abrir_portao) {
        if (s.portao_madeira < kBridgeDown) ++s.portao_madeira;
    } else if (s.portao_madeira >= 1) {
        --s.portao_madeira;
    }

    if (s.abrir_portao2) {
        if (s.porta_grade <= kPortcullisUp - 1) ++s.porta_grade;
    } else if (s.porta_grade > 0) {
        --s.porta_grade;
    }
}

void step(State& s) {
    if (s.deltaMove != 0) moveMeFlat(s, s.deltaMove);
    if (s.deltaAngle != 0) {
        s.angle += s.deltaAngle;
        orientMe(s, s.angle);
    }
    if (s.deltaLook != 0) {
        s.angle2 += s.deltaLook;
        Look(s, s.angle2);
    }
    step_gates(s);
}

void step_sky(State& s) { s.mov_ceu += kSkyStep; }

void face(State& s, float x, float y, float z) {
    const double dx = x - s.posX, dz = z - s.posZ;
    // atan2(dx, -dz) undoes orientMe: a target straight ahead in +z gives atan2(0, negative) = pi,
    // the start heading.
    s.angle = float(std::atan2(dx, -dz));
    orientMe(s, s.angle);
    // The look offset is level and of length 1; its height is the slope.
    s.angle2 = float(std::asin(std::fmax(-1.0, std::fmin(1.0, (y - s.posY) / std::hypot(dx, dz)))));
    Look(s, s.angle2);
}

namespace {

struct Stand {
    BenchmarkView view;
    const char* name;
    float x, y, z;
    bool turned;  // else the start heading, level
    float at[3];  // what it looks at
};

// The middle of the keep's ground plan.
constexpr float kKeepX = 855, kKeepZ = 1105;

constexpr Stand kStands[] = {
    {BenchmarkView::start, "start_view", kStartX, kStartY, kStartZ, false, {}},
    {BenchmarkView::inside_walls, "inside_walls", 850, kStartY, 600, false, {}},
    {BenchmarkView::village, "village", 1300, 20, 1100, true, {kKeepX, 20, kKeepZ}},
    {BenchmarkView::ground_corner, "ground_corner", 0, 20, 0, true, {kKeepX, 20, kKeepZ}},
    {BenchmarkView::courtyard, "courtyard", 850, 20, 500, true, {850, 20, 0}},
    {BenchmarkView::overview, "overview", 850, 400, -300, true, {kKeepX, 0, kKeepZ}},
    {BenchmarkView::side, "side", -200, 60, 850, true, {kKeepX, 60, kKeepZ}},
};

const Stand& stand(BenchmarkView view) {
    for (const Stand& s : kStands)
        if (s.view == view) return s;
    // A view that is not in the table falls back to the start stand.
    return kStands[0];
}

}  // namespace

const char* benchmark_name(BenchmarkView view) { return stand(view).name; }

State benchmark_state(BenchmarkView view) {
    const Stand& at = stand(view);
    State s;
    s.posX = at.x;
    s.posY = at.y;
    s.posZ = at.z;
    // Unturned stands keep the heading the constructor set and a level pitch.
    if (at.turned) face(s, at.at[0], at.at[1], at.at[2]);
    return s;
}

}  // namespace castle_world
