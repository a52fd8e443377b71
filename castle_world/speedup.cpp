#include "speedup.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "lens.h"

namespace castle_world::speedup {

namespace {

bool switched_on = true;
bool hiding = true;

// The page's layer draws a list from a buffer, moved by the GPU, but moves
// immediate vertices on the CPU: the two round differently, and the fast
// picture would differ from the plain one by a few pixels. There the fixed
// pieces are sent as the plain path sends them.
#ifdef __EMSCRIPTEN__
bool lists_on = false;
#else
bool lists_on = true;
#endif
std::size_t triangles_last_frame = 0;

// --- pens -------------------------------------------------------------------

// Draws nothing: follows the matrices on the CPU and gathers the box of
// everything it would have drawn, solids included, and what it leaves for a
// GLUT solid.
class Measure : public Pen {
public:
    void draw(const Quads& quads) override {
        for (const Quads::Textured& q : quads.all()) {
            for (const Corner& c : q.corners) take(c.x, c.y, c.z);
            left_ = {q.slot, q.corners[3].s, q.corners[3].t};  // the corner sent last
        }
    }
    void push() override { matrices_.push_back(matrices_.back()); }
    void pop() override { matrices_.pop_back(); }
    void translate(float x, float y, float z) override { top() = glm::translate(top(), glm::dvec3(x, y, z)); }
    void rotate(float degrees, float x, float y, float z) override {
        top() = glm::rotate(top(), glm::radians(double(degrees)), glm::dvec3(x, y, z));
    }
    void scale(float x, float y, float z) override { top() = glm::scale(top(), glm::dvec3(x, y, z)); }
    void colour(float, float, float) override {}
    void bind(int slot) override { left_.slot = slot; }
    void cube(double side) override {
        solid();
        take_box(-side / 2, -side / 2, -side / 2, side / 2, side / 2, side / 2);
    }
    void cone(double base, double height, int, int) override {
        solid();
        take_box(-base, -base, 0, base, base, height);
    }
    void torus(double inner, double outer, int, int) override {
        solid();
        const double r = inner + outer;
        take_box(-r, -r, -inner, r, r, inner);
    }
    void cylinder(double base, double top, double height, int, int) override {
        const double r = std::fmax(base, top);
        take_box(-r, -r, 0, r, r, height);
    }
    void sphere(double radius, int, int) override { take_box(-radius, -radius, -radius, radius, radius, radius); }
    void solid(const Quads& faces) override {
        for (const Quads::Textured& q : faces.all()) {
            occlusion::Face face;
            for (int k = 0; k < 4; ++k) {
                const Corner& c = q.corners[std::size_t(k)];
                face[std::size_t(k)] = glm::dvec3(top() * glm::dvec4(c.x, c.y, c.z, 1));
            }
            faces_.push_back(face);
        }
    }

    Box extent() const { return extent_; }
    const std::vector<occlusion::Face>& faces() const { return faces_; }
    Texel left() const { return left_; }
    bool shows_earlier() const { return shows_earlier_; }

private:
    glm::dmat4& top() { return matrices_.back(); }
    void solid() {
        if (left_.slot < 0) shows_earlier_ = true;
    }
    void take(double x, double y, double z) {
        const glm::dvec4 p = matrices_.back() * glm::dvec4(x, y, z, 1);
        for (int a = 0; a < 3; ++a) {
            extent_.min[a] = std::fmin(extent_.min[a], float(p[a]));
            extent_.max[a] = std::fmax(extent_.max[a], float(p[a]));
        }
    }
    void take_box(double x0, double y0, double z0, double x1, double y1, double z1) {
        for (int corner = 0; corner < 8; ++corner) take(corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, corner & 4 ? z1 : z0);
    }

    std::vector<glm::dmat4> matrices_{glm::dmat4(1)};
    Box extent_{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    Texel left_;
    bool shows_earlier_ = false;
    std::vector<occlusion::Face> faces_;
};

struct Compiled {
    GLuint list = 0;
    Texel leaves;
    std::size_t triangles = 0;
};

// What GLU and GLUT send for a solid or quadric of these slices and stacks.
constexpr std::size_t kCubeTriangles = 12;
constexpr std::size_t mesh_triangles(int slices, int stacks) { return 2 * std::size_t(slices) * std::size_t(stacks); }

// Sends each run of one texture as one group, skips a bind when it knows
// that texture is bound, and calls display lists. It lasts one drawing
// pass (a frame, one display list), which binds textures only through it.
class Fast : public Pen {
public:
    void draw(const Quads& quads) override {
        const Quads::Textured* q = quads.all().data();
        const Quads::Textured* const end = q + quads.all().size();
        while (q != end) {
            const Quads::Textured* run = q + 1;
            while (run != end && run->slot == q->slot) ++run;
            bind(q->slot);
            send(q, run);
            triangles_ += 2 * std::size_t(run - q);
            left_ = {q->slot, run[-1].corners[3].s, run[-1].corners[3].t};
            q = run;
        }
    }
    void bind(int slot) override {
        left_.slot = slot;
        if (bound_ == slot) return;
        Pen::bind(slot);
        bound_ = slot;
    }
    void cube(double side) override {
        triangles_ += kCubeTriangles;
        Pen::cube(side);
    }
    void cone(double base, double height, int slices, int stacks) override {
        // and its base, a strip round its centre whose every other triangle collapses there
        triangles_ += mesh_triangles(slices, stacks) + 2 * std::size_t(slices);
        Pen::cone(base, height, slices, stacks);
    }
    void torus(double inner, double outer, int sides, int rings) override {
        triangles_ += mesh_triangles(sides, rings);
        Pen::torus(inner, outer, sides, rings);
    }
    void cylinder(double base, double top, double height, int slices, int stacks) override {
        triangles_ += mesh_triangles(slices, stacks);
        Pen::cylinder(base, top, height, slices, stacks);
    }
    void sphere(double radius, int slices, int stacks) override {
        triangles_ += mesh_triangles(slices, stacks);
        Pen::sphere(radius, slices, stacks);
    }
    // The list binds its own textures; afterwards its last one is bound.
    void call(const Compiled& c) {
        glCallList(c.list);
        triangles_ += c.triangles;
        if (c.leaves.slot < 0) return;
        bound_ = c.leaves.slot;
        left_ = c.leaves;
    }
    // Binds and sends what an earlier drawing left, for a solid that shows it.
    void restore(const Texel& t) {
        if (t.slot < 0) return;
        bind(t.slot);
        left_ = t;
        glTexCoord2f(t.s, t.t);
    }
    Texel left() const { return left_; }
    std::size_t triangles() const { return triangles_; }

private:
    int bound_ = -1;  // -1: not known
    Texel left_;
    std::size_t triangles_ = 0;
};

// --- the boxes ------------------------------------------------------------------

// Every position the moving pieces take: each gate counter through its
// whole travel, the sky through a whole turn (by 3 degrees, its box's widest
// at 45 among them).
std::vector<State> positions() {
    std::vector<State> out;
    for (int k = 0; k <= kDoorOpen; ++k) {
        State s;
        s.porta_castelo = k;
        s.porta_castelo2 = std::min(k, kBarTravel);
        s.portao_madeira = std::min(k, kBridgeDown);
        s.porta_grade = std::min(k, kPortcullisUp);
        s.mov_ceu = 360.0f * float(k) / kDoorOpen;
        out.push_back(s);
    }
    return out;
}

bool has_moving(const Model& m) {
    return std::any_of(m.pieces.begin(), m.pieces.end(), [](const Piece& p) { return p.moving != nullptr; });
}

// Drawn once, or once in each position if it has moving pieces. A margin of
// 1 all round stands the box's faces clear of what it holds.
Footprint measure_object(const Object& o) {
    static const std::vector<State> kPositions = positions();
    Measure pen;
    if (has_moving(*o.model))
        for (const State& s : kPositions) draw_object(pen, o, s);
    else
        draw_object(pen, o, State{});
    Box b = pen.extent();
    for (int a = 0; a < 3; ++a) {
        b.min[a] -= 1;
        b.max[a] += 1;
    }
    return {b, pen.left(), pen.shows_earlier()};
}

const std::vector<Footprint>& footprints() {
    static const std::vector<Footprint> measured = [] {
        std::vector<Footprint> out;
        for (const Object& o : objects()) out.push_back(measure_object(o));
        return out;
    }();
    return measured;
}

}  // namespace

const std::vector<occlusion::Face>& occluder_faces() {
    static const std::vector<occlusion::Face> faces = [] {
        std::vector<occlusion::Face> out;
        for (const Object& o : objects()) {
            if (!o.model->occluder) continue;
            Measure pen;
            place(pen, o);
            for (const Piece& piece : o.model->pieces)
                if (piece.fixed) piece.fixed(pen);
            out.insert(out.end(), pen.faces().begin(), pen.faces().end());
        }
        return out;
    }();
    return faces;
}

namespace {

// --- view volume ----------------------------------------------------------------

struct Planes {
    glm::dvec4 p[6];  // inside where p . (x, y, z, 1) >= 0
};

// The clip volume -w <= x, y, z <= w as planes in scene coordinates.
Planes view_planes(const glm::dmat4& m) {
    const glm::dmat4 rows = glm::transpose(m);
    Planes out;
    for (int a = 0; a < 3; ++a) {
        out.p[2 * a] = rows[3] + rows[a];
        out.p[2 * a + 1] = rows[3] - rows[a];
    }
    return out;
}

bool outside(const Planes& planes, const Box& b) {
    for (const glm::dvec4& p : planes.p) {
        bool all_out = true;
        for (int corner = 0; corner < 8 && all_out; ++corner) {
            const glm::dvec4 c((corner & 1 ? b.max : b.min)[0], (corner & 2 ? b.max : b.min)[1],
                               (corner & 4 ? b.max : b.min)[2], 1);
            if (glm::dot(p, c) >= 0) all_out = false;
        }
        if (all_out) return true;
    }
    return false;
}

// --- display lists --------------------------------------------------------------

Compiled compile(const std::function<void(Pen&)>& draw) {
    Compiled c;
    c.list = glGenLists(1);
    glNewList(c.list, GL_COMPILE);
    Fast pen;
    draw(pen);
    glEndList();
    c.leaves = pen.left();
    c.triangles = pen.triangles();
    return c;
}

// For each object, a list for each fixed piece of its model (none for a
// moving one), shared by the objects of one model.
const std::vector<const std::vector<Compiled>*>& lists() {
    static std::map<const Model*, std::vector<Compiled>> by_model;
    static const std::vector<const std::vector<Compiled>*> per_object = [] {
        std::vector<const std::vector<Compiled>*> out;
        for (const Object& o : objects()) {
            auto [found, fresh] = by_model.try_emplace(o.model);
            if (fresh)
                for (const Piece& piece : o.model->pieces)
                    found->second.push_back(piece.fixed ? compile(piece.fixed) : Compiled{});
            out.push_back(&found->second);
        }
        return out;
    }();
    return per_object;
}

}  // namespace

void set_on(bool on) { switched_on = on; }
void set_hiding(bool on) { hiding = on; }
void set_lists(bool on) { lists_on = on; }
bool on() { return switched_on; }

void prepare() {
    footprints();
    if (lists_on) lists();
    occluder_faces();
}

void draw_objects(const State& s, const View& view) {
    const std::vector<Object>& all = objects();
    const Planes planes = view_planes(view_volume(s, view));
    static occlusion::DepthMap depth;
    depth.begin(view_volume(s, view), s.width, s.height);
    if (hiding) {
        for (const occlusion::Face& face : occluder_faces()) depth.cover(face);
        // And the moving pieces' faces where they stand now (the drawbridge).
        Measure moving;
        for (const Object& o : all) {
            if (!o.model->occluder || !has_moving(*o.model)) continue;
            place(moving, o);
            for (const Piece& piece : o.model->pieces)
                if (piece.moving) piece.moving(moving, s);
            moving.pop();
        }
        for (const occlusion::Face& face : moving.faces()) depth.cover(face);
    }
    Fast pen;
    // What the objects left out would have left bound and sent last.
    Texel missed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Footprint& f = footprints()[i];
        if (outside(planes, f.box) || (hiding && depth.hides(f.box.min, f.box.max))) {
            if (f.leaves.slot >= 0) missed = f.leaves;
            continue;
        }
        // Its first solid shows what the object before it left, which was not drawn.
        if (f.shows_earlier) pen.restore(missed);
        missed = Texel{};
        place(pen, all[i]);
        const std::vector<Piece>& pieces = all[i].model->pieces;
        const std::vector<Compiled>* compiled = lists_on ? lists()[i] : nullptr;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].fixed && compiled) pen.call((*compiled)[k]);
            if (pieces[k].fixed && !compiled) pieces[k].fixed(pen);
            if (pieces[k].moving) pieces[k].moving(pen, s);
        }
        pen.pop();
    }
    triangles_last_frame = pen.triangles();
}

std::size_t triangles_drawn() { return triangles_last_frame; }

const Footprint& footprint(std::size_t index) { return footprints().at(index); }

Box measure(const std::function<void(Pen&)>& draw) {
    Measure pen;
    draw(pen);
    return pen.extent();
}

glm::dmat4 view_volume(const State& s, const View& view) {
    const glm::dvec3 eye(view.eye[0], view.eye[1], view.eye[2]);
    const glm::dvec3 centre(view.centre[0], view.centre[1], view.centre[2]);
    // gluPerspective and gluLookAt: right-handed, depth from -1 to 1.
    return glm::perspectiveRH_NO(glm::radians(kLens.field_of_view), double(s.ratio), kLens.near_plane,
                                 kLens.far_plane) *
           glm::lookAtRH(eye, centre, glm::dvec3(0, 1, 0));
}

}  // namespace castle_world::speedup
