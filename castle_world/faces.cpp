/*
 * Gathers textured quads as plain values and draws them through Pen, which is the only place here
 * that calls OpenGL, GLU or GLUT. Quads stores the current texture slot with each quad as it is
 * added. The face helpers build axis-aligned quads with fixed texture corners, and box and tiles_y
 * are built from those helpers. Pen::draw binds each quad's slot and sends the quad as the
 * triangles a b c and a c d inside its own glBegin/glEnd. The other Pen methods pass matrix,
 * colour, bind and solid calls straight to the library, and every quadric uses one shared GLU
 * object.
 */
#include "faces.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <cstddef>

#include "textures.h"

namespace castle_world {

namespace {

// Created once with texture coordinates on, and kept for the whole run.
GLUquadric* quadric() {
    // A function-local static, so the quadric is made on the first call only, and texturing is
    // switched on before any cylinder or sphere uses it.
    static GLUquadric* q = [] {
        GLUquadric* made = gluNewQuadric();
        gluQuadricTexture(made, GL_TRUE);
        return made;
    }();
    return q;
}

using Quad = std::array<Corner, 4>;

// Corner order is low corner, up, high corner, across; on_z(0, 0, 10, 5, 2) gives (0,0,2) (0,5,2)
// (10,5,2) (10,0,2) with s,t 00, 01, 11, 10.
Quad on_z(float x0, float y0, float x1, float y1, float z) {
    return {{{x0, y0, z, 0, 0}, {x0, y1, z, 0, 1}, {x1, y1, z, 1, 1}, {x1, y0, z, 1, 0}}};
}

Quad on_x(float z0, float y0, float z1, float y1, float x) {
    return {{{x, y0, z0, 0, 0}, {x, y1, z0, 0, 1}, {x, y1, z1, 1, 1}, {x, y0, z1, 1, 0}}};
}

Quad on_y(float x0, float z0, float x1, float z1, float y) {
    return {{{x0, y, z0, 0, 0}, {x0, y, z1, 0, 1}, {x1, y, z1, 1, 1}, {x1, y, z0, 1, 0}}};
}

}  // namespace

void Quads::quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    // The slot is copied in now, so a later texture() call leaves quads already gathered
    // unchanged.
    quads_.push_back({slot_, {{a, b, c, d}}});
}

void Quads::face_z(float x0, float y0, float x1, float y1, float z) {
    quads_.push_back({slot_, on_z(x0, y0, x1, y1, z)});
}

void Quads::face_x(float z0, float y0, float z1, float y1, float x) {
    quads_.push_back({slot_, on_x(z0, y0, z1, y1, x)});
}

void Quads::face_y(float x0, float z0, float x1, float z1, float y) {
    quads_.push_back({slot_, on_y(x0, z0, x1, z1, y)});
}

// The slot is left at `edges` after the call, so quads added next use it unless texture() is
// called again.
void Quads::box(float x0, float y0, float z0, float x1, float y1, float z1, int sides, int edges) {
    texture(sides);
    face_z(x0, y0, x1, y1, z0);
    face_z(x0, y0, x1, y1, z1);
    texture(edges);
    face_x(z0, y0, z1, y1, x0);
    face_x(z0, y0, z1, y1, x1);
    face_y(x0, z0, x1, z1, y0);
    face_y(x0, z0, x1, z1, y1);
}

// With columns 2 and rows 3 this adds six tiles covering x0 to x0+20 and z0 to z0+30; a count of
// zero or less adds none.
void Quads::tiles_y(float x0, float z0, int columns, int rows, float y) {
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const float x = x0 + 10.0f * i, z = z0 + 10.0f * j;
            face_y(x, z, x + 10, z + 10, y);
        }
}

void Pen::send(const Quads::Textured* first, const Quads::Textured* end) {
    glBegin(GL_TRIANGLES);
    for (const Quads::Textured* q = first; q != end; ++q)
        for (std::size_t k : {0, 1, 2, 0, 2, 3}) {
            const Corner& c = q->corners[k];
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
    glEnd();
}

void Pen::draw(const Quads& quads) {
    // Each quad gets its own bind and its own triangle group, in the order it was gathered.
    for (const Quads::Textured& q : quads.all()) {
        bind(q.slot);
        send(&q, &q + 1);
    }
}

void Pen::push() { glPushMatrix(); }
void Pen::pop() { glPopMatrix(); }
void Pen::translate(float x, float y, float z) { glTranslatef(x, y, z); }
void Pen::rotate(float degrees, float x, float y, float z) { glRotatef(degrees, x, y, z); }
void Pen::scale(float x, float y, float z) { glScalef(x, y, z); }
void Pen::colour(float r, float g, float b) { glColor3f(r, g, b); }
// The slot must be a valid index into textureArray.
void Pen::bind(int slot) { glBindTexture(GL_TEXTURE_2D, textureArray[slot]); }
void Pen::cube(double side) { glutSolidCube(side); }
void Pen::cone(double base, double height, int slices, int stacks) { glutSolidCone(base, height, slices, stacks); }
void Pen::torus(double inner, double outer, int sides, int rings) { glutSolidTorus(inner, outer, sides, rings); }

void Pen::cylinder(double base, double top, double height, int slices, int stacks) {
    gluCylinder(quadric(), base, top, height, slices, stacks);
}

void Pen::sphere(double radius, int slices, int stacks) { gluSphere(quadric(), radius, slices, stacks); }

void Pen::solid(const Quads&) {}

// The translate comes before the scale, so the cube is scaled about its own centre; push and pop
// keep both changes local.
void Pen::cube_at(float x, float y, float z, float sx, float sy, float sz, double side) {
    push();
    translate(x, y, z);
    scale(sx, sy, sz);
    cube(side);
    pop();
}

}  // namespace castle_world
