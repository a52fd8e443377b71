// OpenGL's C entry points, forwarded to the current context: the page's
// window, or a test's.
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <vector>

#include "context.h"
#include "current.h"

namespace {

// Every entry point reaches the context through this. When there is no current context, the call
// is still skipped by NOW and WITH_GL, and queries fall back to a default answer.
ff::Context* gl() { return ff::current(); }

// Hands the call to the context's observers, if it has any, before it runs.
void note(const char* name, std::vector<double> args, const void* data = nullptr) {
    // Passes the call's name, its numbers widened to double, and an optional pointer (used for
    // glTexImage2D's pixels) to the context's observers. The lookup is repeated so that note() on
    // its own does nothing without a context.
    if (ff::Context* c = gl()) c->notify({name, std::move(args), {}, data});
}
// Checked before any argument vector is built, so an unobserved program pays only this test per
// call.
bool observed() { return gl() && gl()->observed(); }

// Appends n floats from v after the leading arguments. For example, glLightfv(light, GL_POSITION,
// p) is noted as {light, pname, p[0], p[1], p[2], p[3]}.
std::vector<double> with_values(std::vector<double> args, const GLfloat* v, int n) {
    args.insert(args.end(), v, v + n);
    return args;
}

// The call as written, for observers: its name and its numbers.
#define NOTE(name, ...)                              \
    do {                                             \
        if (observed()) note(name, {__VA_ARGS__});   \
    } while (0)

// Runs a call, or while a display list is compiled records it (and runs it
// too under GL_COMPILE_AND_EXECUTE). Arguments are captured by value.
#define WITH_GL(call)                                                  \
    do {                                                               \
        if (ff::Context* c = gl()) {                                   \
            if (c->compiling()) {                                      \
                c->record([=](ff::Context& k) { k.call; });            \
                if (!c->executing()) break;                            \
            }                                                          \
            c->call;                                                   \
        }                                                              \
    } while (0)

// Calls that are never kept in a list: vertices and their attributes (the
// context gathers those itself), queries, object names and client state.
#define NOW(call)                           \
    do {                                    \
        if (ff::Context* c = gl()) c->call; \
    } while (0)

// How many floats a vector parameter holds, so a list keeps a copy of just those.
int values_of(GLenum pname) {
    // Unknown or scalar parameters (such as GL_SHININESS) count as one float. The whole-number
    // calls below rely on this, because they pass the address of a single value.
    switch (pname) {
        case GL_AMBIENT: case GL_DIFFUSE: case GL_SPECULAR: case GL_POSITION: case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE: case GL_LIGHT_MODEL_AMBIENT: return 4;
        case GL_SPOT_DIRECTION: return 3;
        default: return 1;
    }
}

// Only values_of(pname) floats are read from p, and the rest stay 0. GL_SPOT_DIRECTION copies
// three and leaves v[3] at 0, and a scalar pname reads just p[0].
std::array<GLfloat, 4> vec(GLenum pname, const GLfloat* p) {
    std::array<GLfloat, 4> v{};
    for (int i = 0; i < values_of(pname); ++i) v[i] = p[i];
    return v;
}

// A list keeps a copy of the values, not the caller's pointer.
void set_light(GLenum light, GLenum pname, const GLfloat* params) {
    // The lambda recorded by WITH_GL captures v by value, so v.data() inside a list points at the
    // list's own copy, which stays valid after the caller's array is gone.
    const std::array<GLfloat, 4> v = vec(pname, params);
    WITH_GL(light(light, pname, v.data()));
}
void set_light_model(GLenum pname, const GLfloat* params) {
    const std::array<GLfloat, 4> v = vec(pname, params);
    WITH_GL(light_model(pname, v.data()));
}
void set_material(GLenum face, GLenum pname, const GLfloat* params) {
    const std::array<GLfloat, 4> v = vec(pname, params);
    WITH_GL(material(face, pname, v.data()));
}

}  // namespace

extern "C" {

// Begin, end, vertices and attributes bypass list recording here; per the NOW comment, the context
// gathers them itself while a list compiles.
void glBegin(GLenum mode) {
    NOTE("glBegin", double(mode));
    NOW(begin(mode));
}
void glEnd(void) {
    NOTE("glEnd");
    NOW(end());
}
// The two-component forms place the vertex at z = 0.
void glVertex2f(GLfloat x, GLfloat y) {
    NOTE("glVertex2f", double(x), double(y));
    NOW(vertex(x, y, 0));
}
void glVertex2i(GLint x, GLint y) {
    NOTE("glVertex2i", double(x), double(y));
    NOW(vertex(GLfloat(x), GLfloat(y), 0));
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    NOTE("glVertex3f", double(x), double(y), double(z));
    NOW(vertex(x, y, z));
}
// The pointer is read twice, once for observers and once for the vertex, so it must hold three
// floats.
void glVertex3fv(const GLfloat* v) {
    NOTE("glVertex3fv", v[0], v[1], v[2]);
    NOW(vertex(v[0], v[1], v[2]));
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    NOTE("glVertex3d", double(x), double(y), double(z));
    NOW(vertex(GLfloat(x), GLfloat(y), GLfloat(z)));
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    NOTE("glNormal3f", double(x), double(y), double(z));
    NOW(normal(x, y, z));
}
void glNormal3fv(const GLfloat* v) {
    NOTE("glNormal3fv", v[0], v[1], v[2]);
    NOW(normal(v[0], v[1], v[2]));
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    NOTE("glColor3f", double(r), double(g), double(b));
    NOW(color(r, g, b, 1));
}
void glColor3fv(const GLfloat* v) {
    NOTE("glColor3fv", v[0], v[1], v[2]);
    NOW(color(v[0], v[1], v[2], 1));
}
// Bytes are normalised to 0..1, so 255 becomes 1.0 and 128 about 0.502, while observers see the
// raw 0..255 values. Alpha is 1.
void glColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    NOTE("glColor3ub", double(r), double(g), double(b));
    NOW(color(r / 255.f, g / 255.f, b / 255.f, 1));
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    NOTE("glColor4f", double(r), double(g), double(b), double(a));
    NOW(color(r, g, b, a));
}
void glColor4fv(const GLfloat* v) {
    NOTE("glColor4fv", v[0], v[1], v[2], v[3]);
    NOW(color(v[0], v[1], v[2], v[3]));
}
void glTexCoord2f(GLfloat s, GLfloat t) {
    NOTE("glTexCoord2f", double(s), double(t));
    NOW(tex_coord(s, t));
}
void glTexCoord2fv(const GLfloat* v) {
    NOTE("glTexCoord2fv", v[0], v[1]);
    NOW(tex_coord(v[0], v[1]));
}

// Matrix calls go through WITH_GL, so a display list replays them against whichever context runs
// the list.
void glMatrixMode(GLenum mode) {
    NOTE("glMatrixMode", double(mode));
    WITH_GL(matrix_mode(mode));
}
void glLoadIdentity(void) {
    NOTE("glLoadIdentity");
    WITH_GL(load_identity());
}
// glm::make_mat4 reads the 16 floats column by column, the same order GL uses. The matrix is built
// before WITH_GL so that a list captures the values, not the caller's pointer.
void glLoadMatrixf(const GLfloat* m) {
    if (observed()) note("glLoadMatrixf", with_values({}, m, 16));
    const ff::Mat4 mat = glm::make_mat4(m);
    WITH_GL(load_matrix(mat));
}
void glMultMatrixf(const GLfloat* m) {
    if (observed()) note("glMultMatrixf", with_values({}, m, 16));
    const ff::Mat4 mat = glm::make_mat4(m);
    WITH_GL(mult_matrix(mat));
}
void glPushMatrix(void) {
    NOTE("glPushMatrix");
    WITH_GL(push_matrix());
}
void glPopMatrix(void) {
    NOTE("glPopMatrix");
    WITH_GL(pop_matrix());
}
// The translation is multiplied onto the current matrix, not loaded, and inside a list it is
// rebuilt from the captured x, y, z at each replay.
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    NOTE("glTranslatef", x, y, z);
    WITH_GL(mult_matrix(glm::translate(ff::Mat4(1), {x, y, z})));
}
// The doubles are narrowed into a float vector outside a braced list, since list-initialisation
// would reject the double-to-float narrowing.
void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    NOTE("glTranslated", x, y, z);
    const glm::vec3 by(x, y, z);
    WITH_GL(mult_matrix(glm::translate(ff::Mat4(1), by)));
}
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) {
    NOTE("glRotatef", a, x, y, z);
    WITH_GL(mult_matrix(ff::rotation(a, x, y, z)));
}
void glRotated(GLdouble a, GLdouble x, GLdouble y, GLdouble z) {
    NOTE("glRotated", a, x, y, z);
    // The angle and axis are narrowed to float before rotation is called, and the finished matrix
    // is what a list captures.
    const ff::Mat4 turn = ff::rotation(GLfloat(a), GLfloat(x), GLfloat(y), GLfloat(z));
    WITH_GL(mult_matrix(turn));
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    NOTE("glScalef", x, y, z);
    WITH_GL(mult_matrix(glm::scale(ff::Mat4(1), {x, y, z})));
}
void glScaled(GLdouble x, GLdouble y, GLdouble z) {
    NOTE("glScaled", x, y, z);
    const glm::vec3 by(x, y, z);
    WITH_GL(mult_matrix(glm::scale(ff::Mat4(1), by)));
}
// As in GL, the projection is multiplied onto the current matrix, so a glLoadIdentity usually has
// to come first.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    NOTE("glOrtho", double(l), double(r), double(b), double(t), double(n), double(f));
    WITH_GL(mult_matrix(ff::ortho(l, r, b, t, n, f)));
}
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    NOTE("glFrustum", double(l), double(r), double(b), double(t), double(n), double(f));
    WITH_GL(mult_matrix(ff::frustum(l, r, b, t, n, f)));
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    NOTE("glViewport", double(x), double(y), double(w), double(h));
    WITH_GL(viewport(x, y, w, h));
}

void glEnable(GLenum cap) {
    NOTE("glEnable", double(cap));
    WITH_GL(set_enabled(cap, true));
}
void glDisable(GLenum cap) {
    NOTE("glDisable", double(cap));
    WITH_GL(set_enabled(cap, false));
}
// Answered now and never recorded; with no context the answer is false.
GLboolean glIsEnabled(GLenum cap) {
    NOTE("glIsEnabled", double(cap));
    return gl() && gl()->is_enabled(cap);
}
// WebGL interpolates with perspective correction anyway.
void glHint(GLenum target, GLenum mode) { NOTE("glHint", double(target), double(mode)); }
// The state setters that follow all go through WITH_GL, so they are kept in a display list being
// compiled.
void glShadeModel(GLenum mode) {
    NOTE("glShadeModel", double(mode));
    WITH_GL(shade_model(mode));
}
void glPolygonMode(GLenum face, GLenum mode) {
    NOTE("glPolygonMode", double(face), double(mode));
    WITH_GL(polygon_mode(face, mode));
}
void glCullFace(GLenum mode) {
    NOTE("glCullFace", double(mode));
    WITH_GL(cull_face(mode));
}
void glFrontFace(GLenum mode) {
    NOTE("glFrontFace", double(mode));
    WITH_GL(front_face(mode));
}
void glDepthFunc(GLenum func) {
    NOTE("glDepthFunc", double(func));
    WITH_GL(depth_func(func));
}
// Any nonzero GLboolean counts as true.
void glDepthMask(GLboolean flag) {
    NOTE("glDepthMask", double(flag));
    WITH_GL(depth_mask(flag != 0));
}
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    NOTE("glColorMask", double(r), double(g), double(b), double(a));
    WITH_GL(color_mask(r != 0, g != 0, b != 0, a != 0));
}
void glBlendFunc(GLenum s, GLenum d) {
    NOTE("glBlendFunc", double(s), double(d));
    WITH_GL(blend_func(s, d));
}
void glLineWidth(GLfloat w) {
    NOTE("glLineWidth", double(w));
    WITH_GL(line_width(w));
}
// Only noted; the size changes no state.
void glPointSize(GLfloat size) { NOTE("glPointSize", size); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    NOTE("glClearColor", double(r), double(g), double(b), double(a));
    WITH_GL(clear_color(r, g, b, a));
}
// The double depth is narrowed to float for the context.
void glClearDepth(GLclampd d) {
    NOTE("glClearDepth", double(d));
    WITH_GL(clear_depth(GLfloat(d)));
}
void glClear(GLbitfield mask) {
    NOTE("glClear", double(mask));
    WITH_GL(clear(mask));
}
// Presenting runs immediately even while a list compiles, because NOW never records.
void glFlush(void) {
    NOTE("glFlush");
    NOW(present());
}
void glFinish(void) {
    NOTE("glFinish");
    NOW(finish());
}
// With no context this reports GL_NO_ERROR.
GLenum glGetError(void) {
    NOTE("glGetError");
    return gl() ? gl()->take_error() : GLenum(GL_NO_ERROR);
}
void glGetIntegerv(GLenum pname, GLint* params) {
    NOTE("glGetIntegerv", double(pname));
    NOW(get_integer(pname, params));
}
void glGetFloatv(GLenum pname, GLfloat* params) {
    NOTE("glGetFloatv", double(pname));
    NOW(get_float(pname, params));
}
void glPixelStorei(GLenum pname, GLint param) {
    NOTE("glPixelStorei", double(pname), double(param));
    NOW(pixel_store(pname, param));
}

// The strings are literals with static storage, so the returned pointer stays valid. An unknown
// name sets GL_INVALID_ENUM and still returns the empty string, not null.
const GLubyte* glGetString(GLenum name) {
    NOTE("glGetString", double(name));
    const char* s = "";
    switch (name) {
        case GL_VENDOR: s = "opengl-scenes"; break;
        case GL_RENDERER: s = "fixed-function layer over WebGL 1.0"; break;
        case GL_VERSION: s = "1.1 (the subset these programs use, over WebGL 1.0)"; break;
        case GL_EXTENSIONS: s = ""; break;
        default: if (gl()) gl()->set_error(GL_INVALID_ENUM);
    }
    return reinterpret_cast<const GLubyte*>(s);
}

// The address of the single parameter is passed, and values_of gives 1 for the scalar light
// parameters, so vec reads only that float.
void glLightf(GLenum light, GLenum pname, GLfloat param) {
    NOTE("glLightf", double(light), double(pname), param);
    set_light(light, pname, &param);
}
void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    // Observers receive exactly as many values as the parameter holds, for example three after the
    // two enums for GL_SPOT_DIRECTION.
    if (observed()) note("glLightfv", with_values({double(light), double(pname)}, params, values_of(pname)));
    set_light(light, pname, params);
}
void glLightModelf(GLenum pname, GLfloat param) {
    NOTE("glLightModelf", double(pname), param);
    set_light_model(pname, &param);
}
void glLightModelfv(GLenum pname, const GLfloat* params) {
    if (observed()) note("glLightModelfv", with_values({double(pname)}, params, values_of(pname)));
    set_light_model(pname, params);
}
// The integer becomes a float, so 1 becomes 1.0f, and then takes the same path as glLightModelf.
void glLightModeli(GLenum pname, GLint param) {
    NOTE("glLightModeli", double(pname), double(param));
    const GLfloat v = GLfloat(param);
    set_light_model(pname, &v);
}
void glMaterialf(GLenum face, GLenum pname, GLfloat param) {
    NOTE("glMaterialf", double(face), double(pname), param);
    set_material(face, pname, &param);
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
    if (observed()) note("glMaterialfv", with_values({double(face), double(pname)}, params, values_of(pname)));
    set_material(face, pname, params);
}
void glColorMaterial(GLenum face, GLenum mode) {
    NOTE("glColorMaterial", double(face), double(mode));
    WITH_GL(color_material(face, mode));
}

// Names are handed out at once, even inside a list, since NOW never records.
void glGenTextures(GLsizei n, GLuint* textures) {
    NOTE("glGenTextures", double(n));
    NOW(gen_textures(n, textures));
}
// The note holds n and then each name, so deleting 3 and 5 gives {2, 3, 5}.
void glDeleteTextures(GLsizei n, const GLuint* textures) {
    if (observed()) {
        std::vector<double> args{double(n)};
        for (GLsizei i = 0; i < n; ++i) args.push_back(double(textures[i]));
        note("glDeleteTextures", std::move(args));
    }
    NOW(delete_textures(n, textures));
}
// Only GL_TEXTURE_2D reaches the context; other targets are noted and otherwise ignored without an
// error. The do-while in WITH_GL lets it sit under a plain if.
void glBindTexture(GLenum target, GLuint texture) {
    NOTE("glBindTexture", double(target), double(texture));
    if (target == GL_TEXTURE_2D) WITH_GL(bind_texture(texture));
}
// The pixel pointer goes to observers as data rather than being copied into the numbers.
void glTexImage2D(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    if (observed())
        note("glTexImage2D", {double(target), double(level), double(internal_format), double(width), double(height),
                              double(border), double(format), double(type)},
             pixels);
    // Anything but a 2D, unsigned-byte, borderless image sets GL_INVALID_ENUM and uploads nothing.
    // internal_format is noted but not passed on.
    if (target != GL_TEXTURE_2D || type != GL_UNSIGNED_BYTE || border != 0) {
        if (gl()) gl()->set_error(GL_INVALID_ENUM);
        return;
    }
    NOW(tex_image(level, width, height, format, static_cast<const unsigned char*>(pixels)));
}
void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    NOTE("glTexParameteri", double(target), double(pname), double(param));
    if (target == GL_TEXTURE_2D) WITH_GL(tex_parameter(pname, param));
}
// The float is truncated toward zero by GLint(param), so 2.7 becomes 2.
void glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
    NOTE("glTexParameterf", double(target), double(pname), param);
    if (target == GL_TEXTURE_2D) WITH_GL(tex_parameter(pname, GLint(param)));
}
// The target is noted but not checked or passed on.
void glTexEnvi(GLenum target, GLenum pname, GLint param) {
    NOTE("glTexEnvi", double(target), double(pname), double(param));
    WITH_GL(tex_env(pname, param));
}
void glTexEnvf(GLenum target, GLenum pname, GLfloat param) {
    NOTE("glTexEnvf", double(target), double(pname), param);
    WITH_GL(tex_env(pname, GLint(param)));
}

// The control points are handed over immediately, not recorded, and only the scalar arguments are
// noted, not the points.
void glMap2f(GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder, GLfloat v1, GLfloat v2,
             GLint vstride, GLint vorder, const GLfloat* points) {
    NOTE("glMap2f", double(target), u1, u2, double(ustride), double(uorder), v1, v2, double(vstride), double(vorder));
    NOW(map2(target, u1, u2, ustride, uorder, v1, v2, vstride, vorder, points));
}
// The grid and the mesh evaluation are recorded into lists, unlike glMap2f itself.
void glMapGrid2f(GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2) {
    NOTE("glMapGrid2f", double(un), double(u1), double(u2), double(vn), double(v1), double(v2));
    WITH_GL(map_grid2(un, u1, u2, vn, v1, v2));
}
void glEvalMesh2(GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2) {
    NOTE("glEvalMesh2", double(mode), double(i1), double(i2), double(j1), double(j2));
    WITH_GL(eval_mesh2(mode, i1, i2, j1, j2));
}
void glEvalCoord2f(GLfloat u, GLfloat v) {
    NOTE("glEvalCoord2f", double(u), double(v));
    WITH_GL(eval_coord2(u, v));
}

// With no context no lists exist, and the result is 0.
GLuint glGenLists(GLsizei range) {
    NOTE("glGenLists", double(range));
    return gl() ? gl()->gen_lists(range) : 0;
}
// Starting a list is never itself recorded into a list. Observers see glNewList before the context
// changes mode.
void glNewList(GLuint list, GLenum mode) {
    NOTE("glNewList", double(list), double(mode));
    NOW(new_list(list, mode));
}
// end_list runs before the note.
void glEndList(void) {
    NOW(end_list());
    NOTE("glEndList");  // after: it is no part of the list
}
void glCallList(GLuint list) {
    NOTE("glCallList", double(list));
    NOW(call_list(list));  // the context records it when compiling
}
// Deleting runs immediately, even while a list compiles.
void glDeleteLists(GLuint list, GLsizei range) {
    NOTE("glDeleteLists", double(list), double(range));
    NOW(delete_lists(list, range));
}
// With no context the answer is false.
GLboolean glIsList(GLuint list) {
    NOTE("glIsList", double(list));
    return gl() && gl()->is_list(list);
}

}  // extern "C"

// Occlusion queries: WebGL 1 has none, so every query finds its samples
// passed at once. Names are handed out so that a program's bookkeeping holds.
extern "C" {

// The counter is static, so it is shared by every context and never reset or reused. Two calls
// with n = 2 give 1, 2 and then 3, 4.
void glGenQueries(GLsizei n, GLuint* ids) {
    NOTE("glGenQueries", double(n));
    static GLuint next = 1;
    for (GLsizei i = 0; i < n; ++i) ids[i] = next++;
}
// Names are noted and otherwise forgotten.
void glDeleteQueries(GLsizei n, const GLuint*) { NOTE("glDeleteQueries", double(n)); }
// Apart from rejecting targets other than GL_SAMPLES_PASSED, beginning and ending a query have no
// effect.
void glBeginQuery(GLenum target, GLuint id) {
    NOTE("glBeginQuery", double(target), double(id));
    if (target != GL_SAMPLES_PASSED && gl()) gl()->set_error(GL_INVALID_ENUM);
}
void glEndQuery(GLenum target) {
    NOTE("glEndQuery", double(target));
    if (target != GL_SAMPLES_PASSED && gl()) gl()->set_error(GL_INVALID_ENUM);
}
// The id is not checked. An unknown pname sets GL_INVALID_ENUM and leaves *params unwritten.
void glGetQueryObjectuiv(GLuint id, GLenum pname, GLuint* params) {
    NOTE("glGetQueryObjectuiv", double(id), double(pname));
    switch (pname) {
        // A result of 1 means at least one sample passed, so anything drawn under a query counts
        // as visible.
        case GL_QUERY_RESULT: *params = 1; break;  // visible
        case GL_QUERY_RESULT_AVAILABLE: *params = GL_TRUE; break;
        default: if (gl()) gl()->set_error(GL_INVALID_ENUM);
    }
}

}  // extern "C"
