#include "speedup.h"

#define GL_GLEXT_PROTOTYPES  // occlusion queries, OpenGL 1.5
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

    Box extent() const { return extent_; }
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
};

struct Compiled {
    GLuint list = 0;
    Texel leaves;
};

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
    // The list binds its own textures; afterwards its last one is bound.
    void call(const Compiled& c) {
        glCallList(c.list);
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

private:
    int bound_ = -1;  // -1: not known
    Texel left_;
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

// --- occlusion ------------------------------------------------------------------

// Whether nothing of the box would pass the depth test now: its faces are
// drawn, unseen and leaving the depth buffer alone, and the samples that pass
// are counted. Every face of the box lies in front of what it holds, so an
// object with one visible fragment has a visible box.
bool hidden(const Box& b, const float (&eye)[3]) {
    // From inside the box (the near plane within reach) its faces are no longer in front.
    constexpr float kReach = 2;
    bool inside = true;
    for (int a = 0; a < 3; ++a) inside = inside && eye[a] > b.min[a] - kReach && eye[a] < b.max[a] + kReach;
    if (inside) return false;

    static const GLuint query = [] {
        GLuint q = 0;
        glGenQueries(1, &q);
        return q;
    }();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    glBegin(GL_QUADS);
    for (int axis = 0; axis < 3; ++axis)
        for (const float* side : {b.min, b.max}) {
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            const float corners[4][2] = {{b.min[u], b.min[w]}, {b.max[u], b.min[w]}, {b.max[u], b.max[w]}, {b.min[u], b.max[w]}};
            for (const auto& c : corners) {
                float p[3];
                p[axis] = side[axis];
                p[u] = c[0];
                p[w] = c[1];
                glVertex3fv(p);
            }
        }
    glEnd();
    glEndQuery(GL_SAMPLES_PASSED);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    return samples == 0;
}

// Occlusion queries came with OpenGL 1.5; an older driver draws everything.
bool queries_supported() {
    static const bool supported = [] {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        int major = 0, minor = 0;
        return version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 1 || minor >= 5);
    }();
    return supported;
}

bool worth_asking(const Model& m) { return m.often_hidden && queries_supported(); }

// --- display lists --------------------------------------------------------------

Compiled compile(const std::function<void(Pen&)>& draw) {
    Compiled c;
    c.list = glGenLists(1);
    glNewList(c.list, GL_COMPILE);
    Fast pen;
    draw(pen);
    glEndList();
    c.leaves = pen.left();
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
bool on() { return switched_on; }

void prepare() {
    footprints();
    lists();
}

void draw_objects(const State& s, const View& view) {
    const std::vector<Object>& all = objects();
    const Planes planes = view_planes(view_volume(s, view));
    Fast pen;
    // What the objects left out would have left bound and sent last.
    Texel missed;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Footprint& f = footprints()[i];
        if (outside(planes, f.box) || (worth_asking(*all[i].model) && hidden(f.box, view.eye))) {
            if (f.leaves.slot >= 0) missed = f.leaves;
            continue;
        }
        // Its first solid shows what the object before it left, which was not drawn.
        if (f.shows_earlier) pen.restore(missed);
        missed = Texel{};
        place(pen, all[i]);
        const std::vector<Piece>& pieces = all[i].model->pieces;
        const std::vector<Compiled>& compiled = *lists()[i];
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].fixed) pen.call(compiled[k]);
            if (pieces[k].moving) pieces[k].moving(pen, s);
        }
        pen.pop();
    }
}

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
