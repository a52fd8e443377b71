// GLU's matrix helpers, quadrics and mipmap builder over the current context.
#include <GL/glu.h>

#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include <initializer_list>

#include <glm/gtc/type_ptr.hpp>

#include "assembly.h"
#include "context.h"
#include "current.h"
#include "glu_quadric.h"
#include "mipmap.h"
#include "quadrics.h"


namespace {

// The call as written, for observers, with the vertices it sends at once.
void note(const char* name, std::initializer_list<double> args = {}, const void* data = nullptr,
          std::size_t vertices = 0) {
    ff::Context* c = ff::current();
    if (!c || !c->observed()) return;
    ff::Call call{name, args, {}, data};
    call.vertices = vertices;
    c->notify(std::move(call));
}

void draw_strips(const std::vector<ff::Strip>& strips, bool textured);

// The strips as the triangles the immediate path would make of them.
ff::Mesh as_mesh(const std::vector<ff::Strip>& strips, bool textured) {
    ff::Mesh m;
    for (const ff::Strip& s : strips) {
        for (int i : ff::decompose(s.mode, int(s.pos.size() / 3)).order)
            m.add(&s.pos[3 * std::size_t(i)], &s.normal[3 * std::size_t(i)],
                  textured ? &s.tex[2 * std::size_t(i)] : nullptr);
        m.sent += s.pos.size() / 3;  // each a glVertex of the desktop's GLU
    }
    return m;
}

// A quadric by its kind, sizes, divisions and texturing.
using QuadricKey = std::tuple<char, double, double, double, int, int, bool>;
using MakeStrips = std::vector<ff::Strip> (*)(const QuadricKey&);

std::vector<ff::Strip> sphere_strips(const QuadricKey& k) {
    return ff::sphere(std::get<1>(k), std::get<4>(k), std::get<5>(k), std::get<6>(k));
}
std::vector<ff::Strip> cylinder_strips(const QuadricKey& k) {
    return ff::cylinder(std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k), std::get<5>(k));
}

// Outside a display list a quadric goes as GLUT's shapes go: made once per
// size into a buffer on the device, which moves it there. Sent vertex by
// vertex every frame, the castle's sky and towers took the page more time
// than all the rest of its frame. Null inside a list, which keeps the calls.
const std::pair<ff::Mesh, ff::Strip>* shaped(const QuadricKey& key, MakeStrips make) {
    ff::Context* c = ff::current();
    if (!c || c->compiling()) return nullptr;
    static std::map<QuadricKey, std::pair<ff::Mesh, ff::Strip>> cache;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const std::vector<ff::Strip> strips = make(key);
        ff::Strip last;
        if (!strips.empty() && !strips.back().pos.empty()) last = strips.back();
        it = cache.emplace(key, std::make_pair(as_mesh(strips, std::get<6>(key)), last)).first;
    }
    return &it->second;
}

// Afterwards the current normal and texture coordinate are the last
// vertex's, as after the calls themselves.
void draw_quadric(const std::pair<ff::Mesh, ff::Strip>* shape, const QuadricKey& key, MakeStrips make) {
    ff::Context* c = ff::current();
    if (!c) return;
    const bool textured = std::get<6>(key);
    if (!shape) return draw_strips(make(key), textured);
    c->draw_shape(shape->first);
    const ff::Strip& last = shape->second;
    if (last.pos.empty()) return;
    const std::size_t v = last.pos.size() / 3 - 1;
    glNormal3fv(&last.normal[3 * v]);
    if (textured) glTexCoord2fv(&last.tex[2 * v]);
}

// Through the immediate-mode entry points, so display lists keep them.
void draw_strips(const std::vector<ff::Strip>& strips, bool textured) {
    for (const ff::Strip& s : strips) {
        glBegin(s.mode);
        for (std::size_t v = 0; v < s.pos.size() / 3; ++v) {
            glNormal3fv(&s.normal[3 * v]);
            if (textured) glTexCoord2fv(&s.tex[2 * v]);
            glVertex3fv(&s.pos[3 * v]);
        }
        glEnd();
    }
}

}  // namespace

extern "C" {

GLUquadric* gluNewQuadric(void) {
    GLUquadric* quad = new GLUquadric;
    note("gluNewQuadric", {}, quad);
    return quad;
}
void gluDeleteQuadric(GLUquadric* quad) {
    note("gluDeleteQuadric", {}, quad);
    delete quad;
}
void gluQuadricTexture(GLUquadric* quad, GLboolean texture) {
    note("gluQuadricTexture", {double(texture)}, quad);
    if (quad) quad->textured = texture != 0;
}
void gluQuadricNormals(GLUquadric* quad, GLenum normals) { note("gluQuadricNormals", {double(normals)}, quad); }

void gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks) {
    const QuadricKey key{'s', radius, 0, 0, slices, stacks, quad && quad->textured};
    const auto* shape = quad ? shaped(key, sphere_strips) : nullptr;
    note("gluSphere", {radius, double(slices), double(stacks)}, quad, shape ? shape->first.sent : 0);
    const ff::Context::Nested inside(ff::current());
    if (quad) draw_quadric(shape, key, sphere_strips);
}

void gluCylinder(GLUquadric* quad, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks) {
    const QuadricKey key{'c', base, top, height, slices, stacks, quad && quad->textured};
    const auto* shape = quad ? shaped(key, cylinder_strips) : nullptr;
    note("gluCylinder", {base, top, height, double(slices), double(stacks)}, quad, shape ? shape->first.sent : 0);
    const ff::Context::Nested inside(ff::current());
    if (quad) draw_quadric(shape, key, cylinder_strips);
}

// Through glMultMatrixf, so a display list being compiled keeps them.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble n, GLdouble f) {
    note("gluPerspective", {fovy, aspect, n, f});
    const ff::Context::Nested inside(ff::current());
    glMultMatrixf(glm::value_ptr(ff::perspective(fovy, aspect, n, f)));
}

void gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux,
               GLdouble uy, GLdouble uz) {
    note("gluLookAt", {ex, ey, ez, cx, cy, cz, ux, uy, uz});
    const ff::Context::Nested inside(ff::current());
    glMultMatrixf(glm::value_ptr(ff::look_at(ex, ey, ez, cx, cy, cz, ux, uy, uz)));
}

void gluOrtho2D(GLdouble l, GLdouble r, GLdouble b, GLdouble t) {
    note("gluOrtho2D", {l, r, b, t});
    const ff::Context::Nested inside(ff::current());
    glOrtho(l, r, b, t, -1, 1);
}

GLint gluBuild2DMipmaps(GLenum target, GLint internal_format, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data) {
    note("gluBuild2DMipmaps",
         {double(target), double(internal_format), double(width), double(height), double(format), double(type)}, data);
    ff::Context* c = ff::current();
    if (!c) return GL_INVALID_OPERATION;
    if (target != GL_TEXTURE_2D || type != GL_UNSIGNED_BYTE) return GLU_INVALID_ENUM;
    if (width < 1 || height < 1 || !data) return GLU_INVALID_VALUE;
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    // The source rows follow the unpack alignment; the levels go up tightly packed.
    const int align = c->unpack_alignment();
    const int row = (width * channels + align - 1) / align * align;
    ff::Image base{width, height, channels, std::vector<unsigned char>(std::size_t(width) * height * channels)};
    for (int y = 0; y < height; ++y)
        std::memcpy(&base.pixels[std::size_t(y) * width * channels],
                    static_cast<const unsigned char*>(data) + std::size_t(y) * row, std::size_t(width) * channels);
    const std::vector<ff::Image> levels = ff::mipmap_chain(base, c->max_texture_size());
    const int saved = c->unpack_alignment();
    c->pixel_store(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < levels.size(); ++i)
        c->tex_image(int(i), levels[i].width, levels[i].height, format, levels[i].pixels.data());
    c->pixel_store(GL_UNPACK_ALIGNMENT, saved);
    return 0;
}

const GLubyte* gluErrorString(GLenum error) {
    note("gluErrorString", {double(error)});
    const char* s = "unknown error";
    switch (error) {
        case GL_NO_ERROR: s = "no error"; break;
        case GL_INVALID_ENUM:
        case GLU_INVALID_ENUM: s = "invalid enumerant"; break;
        case GL_INVALID_VALUE:
        case GLU_INVALID_VALUE: s = "invalid value"; break;
        case GL_INVALID_OPERATION: s = "invalid operation"; break;
        case GL_STACK_OVERFLOW: s = "stack overflow"; break;
        case GL_STACK_UNDERFLOW: s = "stack underflow"; break;
        case GL_OUT_OF_MEMORY:
        case GLU_OUT_OF_MEMORY: s = "out of memory"; break;
    }
    return reinterpret_cast<const GLubyte*>(s);
}

}  // extern "C"
