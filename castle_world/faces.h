#pragma once
// The Pen: the one way the castle world's drawing reaches OpenGL. Every
// object is drawn through one, as textured quads, matrix steps, colours and
// solids; the drawing files include no GL header of their own. Drawing layer.
//
// Quads are gathered first, as plain values, then drawn by one call, which
// begins and ends its groups of triangles itself: whatever comes next, a
// colour, a matrix, a solid or a display list, finds GL outside any glBegin.
// This pen binds and sends every quad on its own; the frame's speed-ups
// (speedup.h) draw through pens of their own that change how, never what.
//
// A quad a b c d is sent as the triangles a b c and a c d. Mesa splits
// GL_QUADS along either diagonal depending on how its buffers happen to
// batch, so one quad came out a few pixels different from frame to frame;
// with the split fixed here every way of drawing gives the same pixels.

#include <array>
#include <vector>

namespace castle_world {

struct Corner {
    float x, y, z, s, t;
};

// Quads of textureArray slots, in drawing order.
class Quads {
public:
    explicit Quads(int slot) : slot_(slot) {}

    // The next quads use this slot.
    void texture(int slot) { slot_ = slot; }
    void quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
    // Quads in one axis plane, texture (0, 0) at the low corner, (0, 1), (1, 1)
    // at the high corner, (1, 0): the whole image once, t growing with y (with z
    // for face_y), s with x (face_z, face_y) or z (face_x).
    void face_z(float x0, float y0, float x1, float y1, float z);
    void face_x(float z0, float y0, float z1, float y1, float x);
    void face_y(float x0, float z0, float x1, float z1, float y);
    // A closed box: its two faces across z in `sides`, the other four in `edges`.
    void box(float x0, float y0, float z0, float x1, float y1, float z1, int sides, int edges);
    // columns x rows square tiles of side 10 in the plane y, from (x0, z0).
    void tiles_y(float x0, float z0, int columns, int rows, float y);

    struct Textured {
        int slot;
        std::array<Corner, 4> corners;
    };
    const std::vector<Textured>& all() const { return quads_; }

private:
    int slot_;
    std::vector<Textured> quads_;
};

class Pen {
public:
    Pen() = default;
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    virtual ~Pen() = default;

    // Every group it begins it ends before returning.
    virtual void draw(const Quads& quads);

    virtual void push();
    virtual void pop();
    virtual void translate(float x, float y, float z);
    virtual void rotate(float degrees, float x, float y, float z);
    virtual void scale(float x, float y, float z);
    virtual void colour(float r, float g, float b);

    // Binds a slot now, for the quadric or solid that follows.
    virtual void bind(int slot);
    // GLUT solids: no texture coordinates of their own, they show the bound
    // texture at the coordinate sent last.
    virtual void cube(double side);
    virtual void cone(double base, double height, int slices, int stacks);
    virtual void torus(double inner, double outer, int sides, int rings);
    // Quadrics, with texture coordinates of their own.
    virtual void cylinder(double base, double top, double height, int slices, int stacks);
    virtual void sphere(double radius, int slices, int stacks);

    // Says that this drawing covers each of these quads wholly and opaquely,
    // so nothing behind them shows through; the speed-ups hide by them
    // (occlusion.h). Draws nothing.
    virtual void solid(const Quads& faces);

    // cube(side) scaled by (sx, sy, sz) and centred at (x, y, z).
    void cube_at(float x, float y, float z, float sx, float sy, float sz, double side);

protected:
    // One group of triangles, with whatever texture is bound.
    static void send(const Quads::Textured* first, const Quads::Textured* end);
};

}  // namespace castle_world
