/*
 * Records what a program does with OpenGL, GLU and GLUT so tests can read it back. The Recorder
 * attaches itself to an ff::Context built over a recording backend and gets each call through
 * called() and each error through raised(). Top-level calls go into calls_. glBegin/glVertex/glEnd
 * runs become primitives_, and GLUT and GLU solids become solids_, each with the scene matrix,
 * materials and texture state in force at that moment. The Recorder keeps its own scene and
 * projection matrix stacks in double, while the remaining queries read the layer's live state.
 * reset() rebuilds the context and clears everything; clear_recording() drops only the log.
 */
#include "gl_recorder.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "context.h"
#include "current.h"
#include "glu_quadric.h"
#include "recording_backend.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace glrec {

// ---------------------------------------------------------------- matrices

// GLM's frustum, ortho, perspective and lookAt, in their default right-handed,
// minus-one-to-one depth form, are the matrices OpenGL's and GLU's manual
// pages write out: the tests' expected values, in double.

Mat4::Mat4(const glm::dmat4& g) { std::copy_n(glm::value_ptr(g), 16, m.begin()); }

// m is column-major, the layout GLM and OpenGL share, so the sixteen values copy across unchanged.
glm::dmat4 Mat4::as_glm() const { return glm::make_mat4(m.data()); }

Mat4 Mat4::translation(double x, double y, double z) { return Mat4(glm::translate(glm::dmat4(1), {x, y, z})); }

Mat4 Mat4::rotation(double degrees, double x, double y, double z) {
    const glm::dvec3 axis(x, y, z);
    if (axis == glm::dvec3(0)) return Mat4{};  // no axis to turn about: GLM would normalise it to NaN
    return Mat4(glm::rotate(glm::dmat4(1), glm::radians(degrees), axis));
}

Mat4 Mat4::scaling(double x, double y, double z) { return Mat4(glm::scale(glm::dmat4(1), {x, y, z})); }

// (this * other) applied to a point runs other first, so follow()'s multiply keeps OpenGL's
// post-multiplying order.
Mat4 Mat4::operator*(const Mat4& other) const { return Mat4(as_glm() * other.as_glm()); }

// Gives the full homogeneous product; nothing is divided by w.
std::array<double, 4> Mat4::apply4(const std::array<double, 4>& p) const {
    const glm::dvec4 r = as_glm() * glm::make_vec4(p.data());
    return {r.x, r.y, r.z, r.w};
}

// w = 1 lets translation act on a point; the result's w is dropped, not divided out.
Vec3 Mat4::apply(Vec3 p) const {
    const auto r = apply4({p.x, p.y, p.z, 1});
    return {float(r[0]), float(r[1]), float(r[2])};
}

// w = 0 ignores translation, so only rotation and scale reach a direction; the goblet test reads a
// cone's scale this way.
Vec3 Mat4::apply_vector(Vec3 v) const {
    const auto r = apply4({v.x, v.y, v.z, 0});
    return {float(r[0]), float(r[1]), float(r[2])};
}

Mat4 Mat4::frustum(double l, double r, double b, double t, double n, double f) {
    return Mat4(glm::frustum(l, r, b, t, n, f));
}

Mat4 Mat4::ortho(double l, double r, double b, double t, double n, double f) {
    return Mat4(glm::ortho(l, r, b, t, n, f));
}

// GLU takes the field of view in degrees and GLM takes radians.
Mat4 Mat4::perspective(double fovy, double aspect, double n, double f) {
    return Mat4(glm::perspective(glm::radians(fovy), aspect, n, f));
}

Mat4 Mat4::look_at(Vec3 eye, Vec3 center, Vec3 up) {
    // GLU's page: a turn towards the centre, then a translation by minus the eye.
    const glm::dvec3 from(eye.x, eye.y, eye.z);
    // Building the turn from the origin and translating by minus the eye afterwards gives turn ×
    // T(-eye), the product GLU describes.
    glm::dmat4 turn = glm::lookAt(glm::dvec3(0), glm::dvec3(center.x, center.y, center.z) - from, {up.x, up.y, up.z});
    // No side direction (the eye on its centre, or up along the view): GLM's
    // NaN rows are zero instead, the scene squashed onto the line of sight.
    for (int c = 0; c < 4; ++c) turn[c] = glm::mix(turn[c], glm::dvec4(0), glm::isnan(turn[c]));
    return Mat4(glm::translate(turn, -from));
}

// ---------------------------------------------------------------- queries

namespace {
// Each axis on its own: pick(a, b) keeps one of two values.
template <class Pick>
Vec3 corner_bound(const std::array<Vertex, 4>& corners, Pick pick) {
    // Seeding from corner 0 needs no sentinel, and revisiting it in the loop changes nothing.
    Vec3 r = corners[0].scene;
    for (const auto& c : corners) r = {pick(r.x, c.scene.x), pick(r.y, c.scene.y), pick(r.z, c.scene.z)};
    return r;
}
}  // namespace

Vec3 Quad::min() const {
    return corner_bound(corners, [](float a, float b) { return std::min(a, b); });
}
Vec3 Quad::max() const {
    return corner_bound(corners, [](float a, float b) { return std::max(a, b); });
}

// The tolerance applies to each axis alone and is inclusive, so (0,0,0) and (1e-3,1e-3,1e-3) are
// near at 1e-3.
bool near(Vec3 a, Vec3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

std::vector<Call> Recorder::calls_named(const std::string& name) const {
    std::vector<Call> r;
    for (const auto& c : calls_)
        if (c.name == name) r.push_back(c);
    return r;
}

std::size_t Recorder::count(const std::string& name) const {
    return std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; });
}

// Each GL_QUADS primitive is cut into runs of four in order. A remainder of one to three vertices
// makes no quad, so 10 vertices give 2 quads, and primitive holds the index into primitives_.
std::vector<Quad> Recorder::quads() const {
    std::vector<Quad> r;
    for (std::size_t p = 0; p < primitives_.size(); ++p) {
        const auto& prim = primitives_[p];
        if (prim.mode != GL_QUADS) continue;
        for (std::size_t i = 0; i + 4 <= prim.vertices.size(); i += 4) {
            Quad q;
            for (int k = 0; k < 4; ++k) q.corners[k] = prim.vertices[i + k];
            q.primitive = p;
            r.push_back(q);
        }
    }
    return r;
}

std::vector<Quad> Recorder::quads_with_texture(GLuint name) const {
    std::vector<Quad> r;
    for (const auto& q : quads())
        if (q.texture() == name) r.push_back(q);
    return r;
}

// ---------------------------------------------------------------- the layer

struct Recorder::Layer {
    // The backend outlives each context: reset() builds every new context over this same device.
    ff::RecordingBackend device;
    // Held by pointer so reset() can replace the context while the Layer stays put.
    std::unique_ptr<ff::Context> context;
};

namespace {

Vec4 vec4(const float* v) { return {v[0], v[1], v[2], v[3]}; }

// Copies m[c][k] to m[c*4+k], the slot that as_glm() reads as column c, row k.
Mat4 from_layer(const ff::Mat4& m) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) r.m[c * 4 + k] = m[c][k];
    return r;
}

Material material_of(const ff::MaterialParams& p) {
    return {vec4(p.ambient), vec4(p.diffuse), vec4(p.specular), vec4(p.emission), p.shininess};
}

bool named(const ff::Call& c, const char* name) { return std::strcmp(c.name, name) == 0; }
// A prefix match, so "glVertex" covers glVertex2f, glVertex3f and the rest.
bool starts(const ff::Call& c, const char* prefix) { return std::strncmp(c.name, prefix, std::strlen(prefix)) == 0; }

// Gives 0 for any format not listed, and follow() then keeps no pixels for that image.
int components_of(GLenum format) {
    switch (format) {
        case GL_RGB: case GL_BGR: return 3;
        case GL_RGBA: case GL_BGRA: return 4;
        case GL_LUMINANCE_ALPHA: return 2;
        case GL_LUMINANCE: case GL_ALPHA: case GL_RED: case GL_GREEN: case GL_BLUE: return 1;
        default: return 0;
    }
}

// The layer's stacks, which refuse a push beyond these.
constexpr std::size_t kModelviewDepth = 32, kProjectionDepth = 4;

}  // namespace

Recorder::Recorder() : layer_(std::make_unique<Layer>()) {
    // Whole frames of thousands of vertices: the view keeps what it needs.
    layer_->device.keep = false;
    // Only used with keep off; what the backend does with the limit is its own.
    layer_->device.max_size = 8192;
    // reset() makes the first context, attaches to it and makes it current.
    reset();
}

Recorder::~Recorder() {
    // Clears the current context only if it is still this recorder's, leaving any other current
    // context alone.
    if (ff::current() == layer_->context.get()) ff::make_current(nullptr);
}

// Only the log is emptied; the GL state, both matrix stacks, textures and GLUT values carry on, so
// a test can set state up and then record a single frame.
void Recorder::clear_recording() {
    calls_.clear();
    primitives_.clear();
    solids_.clear();
    errors_.clear();
    error_sources_.clear();
    current_.first_call = 0;
}

void Recorder::reset() {
    clear_recording();
    auto& ctx = layer_->context;
    // The first reset makes a fresh context; later ones build the new context from the previous
    // one moved into it.
    ctx = ctx ? std::make_unique<ff::Context>(layer_->device, std::move(*ctx))
              : std::make_unique<ff::Context>(layer_->device);
    ctx->attach(*this);
    ff::make_current(ctx.get());
    in_begin_ = false;
    current_ = Primitive{};
    evaluating_ = false;
    s_ = t_ = 0;
    normal_ = {0, 0, 1};
    color_ = {1, 1, 1, 1};
    matrix_mode_ = GL_MODELVIEW;
    // Each stack goes back to a single identity matrix, so a pop can never empty it.
    scene_ = {Mat4{}};
    projection_ = {Mat4{}};
    // (0, 0, 1, 0) is OpenGL's default light position.
    light_scene_positions_.fill({0, 0, 1, 0});
    textures_.clear();
    callbacks_ = Callbacks{};
    menus_.clear();
    current_menu_ = 0;
    window_ = Window{};
    windows_ = 0;
    // 300 by 300 is GLUT's default window size; the screen values are what glutGet reports for
    // GLUT_SCREEN_WIDTH and GLUT_SCREEN_HEIGHT.
    glut_values_ = {{GLUT_WINDOW_WIDTH, 300}, {GLUT_WINDOW_HEIGHT, 300},
                    {GLUT_SCREEN_WIDTH, 1920}, {GLUT_SCREEN_HEIGHT, 1080}};
    modifiers_ = 0;
}

Recorder& recorder() {
    // A function-local static is built on the first call, and C++ makes that first initialisation
    // run once even when threads race.
    static Recorder instance;
    return instance;
}

// A program may draw before its test first asks: the layer is there from the start.
static const bool layer_ready = (recorder(), true);

// ---------------------------------------------------------------- the layer's state

GLuint Recorder::bound_texture() const { return layer_->context->bound_texture(); }
bool Recorder::enabled(GLenum cap) const { return layer_->context->is_enabled(cap); }
Material Recorder::front_material() const { return material_of(layer_->context->material_params(0)); }
Material Recorder::back_material() const { return material_of(layer_->context->material_params(1)); }
Mat4 Recorder::modelview() const { return from_layer(layer_->context->modelview()); }
// Read from the recorder's own double stack rather than the layer, so tests compare against GLM's
// matrices at full precision.
Mat4 Recorder::projection() const { return projection_.back(); }
std::size_t Recorder::modelview_depth() const { return layer_->context->stack_depth(GL_MODELVIEW); }
GLenum Recorder::matrix_mode() const { return layer_->context->matrix_mode(); }
GLint Recorder::texture_env_mode() const { return GLint(layer_->context->tex_env_mode()); }
Vec4 Recorder::light_model_ambient() const { return vec4(layer_->context->model_ambient()); }

std::array<int, 4> Recorder::viewport() const {
    std::array<int, 4> v{};
    layer_->context->get_integer(GL_VIEWPORT, v.data());
    return v;
}

Light Recorder::light(int index) const {
    const ff::LightParams& p = layer_->context->light_params(index);
    Light l;
    l.ambient = vec4(p.ambient);
    l.diffuse = vec4(p.diffuse);
    l.specular = vec4(p.specular);
    l.position = {p.position[0], p.position[1], p.position[2], p.position[3]};
    // Uses at(), so an index outside the stored positions throws instead of reading past the
    // array.
    l.scene_position = light_scene_positions_.at(std::size_t(index));
    l.spot_direction = {p.spot_direction[0], p.spot_direction[1], p.spot_direction[2]};
    l.spot_exponent = p.spot_exponent;
    // A cosine of -1 or less is OpenGL's special 180-degree cutoff; any other value is turned back
    // into degrees, so 0.5 gives 60.
    l.spot_cutoff = p.spot_cos_cutoff <= -1 ? 180 : float(glm::degrees(std::acos(double(p.spot_cos_cutoff))));
    l.constant_attenuation = p.attenuation[0];
    l.linear_attenuation = p.attenuation[1];
    l.quadratic_attenuation = p.attenuation[2];
    return l;
}

// ---------------------------------------------------------------- watching the calls

void Recorder::raised(unsigned error) {
    // error_sources_ grows in step with errors_ and names the last call recorded before the error,
    // or is empty if none was recorded.
    errors_.push_back(GLenum(error));
    error_sources_.push_back(calls_.empty() ? std::string() : calls_.back().name);
}

void Recorder::called(const ff::Call& c) {
    const ff::Context& ctx = *layer_->context;
    // A list compiled but not run leaves no trace until it is called.
    if (ctx.compiling() && !ctx.executing()) return;
    // Calls made from inside another call are kept only while an evaluator call is running;
    // otherwise the outer call stands for them.
    if (c.depth > 0) {
        if (evaluating_) evaluated(c);
        return;  // a quadric's own vertices: the quadric is the entry
    }
    // Set by every top-level call, so nested vertices count as evaluated only under glEvalMesh2 or
    // glEvalCoord2f.
    evaluating_ = named(c, "glEvalMesh2") || named(c, "glEvalCoord2f");
    // Recording first lets follow() and add_solid() take calls_.size() - 1 as this call's own
    // index.
    record(c);
    follow(c);
}

void Recorder::record(const ff::Call& c) { calls_.push_back({c.name, c.args, c.text}); }

Vertex Recorder::make_vertex(Vec3 p, bool from_layer_attributes) const {
    const ff::Context& ctx = *layer_->context;
    Vertex v;
    // scene comes from the recorder's stack, which skips gluLookAt in model-view mode; eye comes
    // from the layer's full model-view.
    v.scene = scene_.back().apply(p);
    v.eye = modelview().apply(p);
    if (from_layer_attributes) {
        // An evaluated vertex: its normal, colour and texture coordinate are the layer's own.
        const float* n = ctx.current_normal();
        const float* t = ctx.current_tex_coord();
        v.normal = {n[0], n[1], n[2]};
        v.color = vec4(ctx.current_color());
        v.s = t[0];
        v.t = t[1];
    } else {
        v.normal = normal_;
        v.color = color_;
        v.s = s_;
        v.t = t_;
    }
    // Texture, lighting and both materials are copied as they stand now, so each vertex keeps the
    // state it was drawn with.
    v.texture = ctx.bound_texture();
    v.texturing = ctx.is_enabled(GL_TEXTURE_2D);
    v.lighting = ctx.is_enabled(GL_LIGHTING);
    v.front = front_material();
    v.back = back_material();
    return v;
}

void Recorder::evaluated(const ff::Call& c) {
    const std::vector<double>& a = c.args;
    if (named(c, "glBegin")) {
        in_begin_ = true;
        current_ = Primitive{};
        current_.mode = GLenum(a[0]);
        // Nested calls are not recorded, so this index names the evaluator call that produced the
        // primitive.
        current_.first_call = calls_.size() - 1;
    } else if (named(c, "glVertex3f") && in_begin_) {
        current_.vertices.push_back(make_vertex({float(a[0]), float(a[1]), float(a[2])}, true));
    } else if (named(c, "glEnd") && in_begin_) {
        in_begin_ = false;
        primitives_.push_back(std::move(current_));
        current_ = Primitive{};
    }
}

void Recorder::add_solid(const ff::Call& c) {
    const ff::Context& ctx = *layer_->context;
    // Same rule as called(): a list compiled but not executed leaves no solid.
    if (ctx.compiling() && !ctx.executing()) return;
    Solid s;
    s.kind = c.name;
    s.params = c.args;
    s.scene = scene_.back();
    s.eye = modelview();
    s.texture = ctx.bound_texture();
    s.texturing = ctx.is_enabled(GL_TEXTURE_2D);
    s.lighting = ctx.is_enabled(GL_LIGHTING);
    s.color = color_;
    s.tex_coord = {s_, t_};
    s.front = front_material();
    s.back = back_material();
    // The teapot is the one GLUT solid with texture coordinates.
    const auto* quadric = static_cast<const GLUquadric*>(c.data);
    // A GLU quadric counts as textured by its own flag, and a null quadric counts as untextured; a
    // GLUT solid counts only when its name contains "Teapot".
    s.tex_coords = starts(c, "glu") ? quadric && quadric->textured : std::strstr(c.name, "Teapot") != nullptr;
    s.call = calls_.size() - 1;
    solids_.push_back(std::move(s));
}

void Recorder::follow(const ff::Call& c) {
    const std::vector<double>& a = c.args;
    const std::string n = c.name;
    auto f = [&](std::size_t i) { return float(a.at(i)); };
    // The scene matrix follows the model-view's changes but the camera's;
    // the projection is followed in double, as the program wrote it.
    std::vector<Mat4>* stack = matrix_mode_ == GL_MODELVIEW ? &scene_ : matrix_mode_ == GL_PROJECTION ? &projection_ : nullptr;
    auto multiply = [&](const Mat4& m) {
        // Post-multiplying as OpenGL does: glTranslatef(1,0,0) then glScalef(2,2,2) takes (1,0,0)
        // to (2,0,0) and then to (3,0,0).
        if (stack) stack->back() = stack->back() * m;
    };
    auto load = [&](const Mat4& m) {
        if (stack) stack->back() = m;
    };
    auto matrix_arg = [&] {
        Mat4 m;
        std::copy_n(a.begin(), 16, m.m.begin());
        return m;
    };
    if (n == "glBegin") {
        // A glBegin inside an open glBegin is ignored, keeping the primitive already started.
        if (in_begin_) return;
        in_begin_ = true;
        current_ = Primitive{};
        current_.mode = GLenum(a[0]);
        current_.first_call = calls_.size() - 1;
    } else if (n == "glEnd") {
        if (!in_begin_) return;
        in_begin_ = false;
        primitives_.push_back(std::move(current_));
        current_ = Primitive{};
    } else if (starts(c, "glVertex")) {
        // Two-component vertices get z = 0.
        if (in_begin_) current_.vertices.push_back(make_vertex({f(0), f(1), a.size() > 2 ? f(2) : 0}, false));
    } else if (starts(c, "glNormal3")) {
        normal_ = {f(0), f(1), f(2)};
    } else if (starts(c, "glTexCoord2")) {
        s_ = f(0);
        t_ = f(1);
    } else if (starts(c, "glColor")) {
        // The unsigned-byte forms are scaled to 0..1, so glColor3ub(255, 0, 0) gives (1, 0, 0, 1);
        // alpha defaults to 1.
        const float full = n.find("ub") != std::string::npos ? 255.f : 1.f;
        color_ = {f(0) / full, f(1) / full, f(2) / full, a.size() > 3 ? f(3) / full : 1};
    } else if (n == "glMatrixMode") {
        // Any other mode leaves the current one in place.
        if (a[0] == GL_MODELVIEW || a[0] == GL_PROJECTION || a[0] == GL_TEXTURE) matrix_mode_ = GLenum(a[0]);
    } else if (n == "glLoadIdentity") {
        load(Mat4{});
    } else if (n == "glLoadMatrixf") {
        load(matrix_arg());
    } else if (n == "glMultMatrixf") {
        multiply(matrix_arg());
    } else if (n == "glTranslatef" || n == "glTranslated") {
        multiply(Mat4::translation(a[0], a[1], a[2]));
    } else if (n == "glRotatef" || n == "glRotated") {
        multiply(Mat4::rotation(a[0], a[1], a[2], a[3]));
    } else if (n == "glScalef" || n == "glScaled") {
        multiply(Mat4::scaling(a[0], a[1], a[2]));
    } else if (n == "glOrtho") {
        multiply(Mat4::ortho(a[0], a[1], a[2], a[3], a[4], a[5]));
    } else if (n == "glFrustum") {
        multiply(Mat4::frustum(a[0], a[1], a[2], a[3], a[4], a[5]));
    } else if (n == "gluPerspective") {
        multiply(Mat4::perspective(a[0], a[1], a[2], a[3]));
    } else if (n == "gluLookAt") {
        // In model-view mode the camera is left out of scene_, which is what separates scene
        // positions from eye positions.
        if (matrix_mode_ == GL_PROJECTION)
            multiply(Mat4::look_at({f(0), f(1), f(2)}, {f(3), f(4), f(5)}, {f(6), f(7), f(8)}));
    } else if (n == "gluOrtho2D") {
        multiply(Mat4::ortho(a[0], a[1], a[2], a[3], -1, 1));
    } else if (n == "glPushMatrix") {
        // The same depths as the layer's, so a push that the layer refuses does not grow this
        // stack either.
        const std::size_t most = matrix_mode_ == GL_MODELVIEW ? kModelviewDepth : kProjectionDepth;
        if (stack && stack->size() < most) stack->push_back(stack->back());
    } else if (n == "glPopMatrix") {
        // The bottom matrix is never popped.
        if (stack && stack->size() > 1) stack->pop_back();
    } else if (n == "glLightfv" && a[1] == GL_POSITION) {
        // The light index is counted from GL_LIGHT0; a value below it wraps to a huge size_t and
        // fails the bounds check along with values past the array.
        const auto i = std::size_t(a[0] - GL_LIGHT0);
        // Stored as the scene matrix places it at this moment, so later matrix changes do not move
        // a light already set.
        if (i < light_scene_positions_.size()) light_scene_positions_[i] = scene_.back().apply4({a[2], a[3], a[4], a[5]});
    } else if (n == "glBindTexture") {
        // operator[] makes an entry, so a texture name becomes known once bound.
        if (a[0] == GL_TEXTURE_2D) textures_[GLuint(a[1])];
    } else if (n == "glGenTextures") {
        // names are known once bound
    } else if (n == "glDeleteTextures") {
        // a[0] is skipped, and each name after it is erased.
        for (std::size_t i = 1; i < a.size(); ++i) textures_.erase(GLuint(a[i]));
    } else if (n == "glTexParameteri" || n == "glTexParameterf") {
        if (a[0] == GL_TEXTURE_2D) textures_[bound_texture()].parameters[GLenum(a[1])] = int(a[2]);
    } else if ((n == "glTexImage2D" && a[1] == 0) || n == "gluBuild2DMipmaps") {
        // (target, [level,] internal format, width, height, [border,] format, type): the image as handed over
        const bool mipmaps = n == "gluBuild2DMipmaps";
        if (a[0] != GL_TEXTURE_2D) return;
        Texture& t = textures_[bound_texture()];
        // gluBuild2DMipmaps has no level or border argument, so its fields sit earlier: components
        // at 1 rather than 2, format at 4 rather than 6.
        const std::size_t first = mipmaps ? 1 : 2;
        t.components = int(a[first]);
        t.width = int(a[first + 1]);
        t.height = int(a[first + 2]);
        t.format = GLenum(a[mipmaps ? 4 : 6]);
        const GLenum type = GLenum(a[mipmaps ? 5 : 7]);
        t.has_pixels = c.data != nullptr;
        t.pixels.clear();
        const int bytes = components_of(t.format);
        // Pixels are copied only for unsigned-byte data in a known format; otherwise has_pixels
        // can be true with pixels left empty.
        if (!c.data || type != GL_UNSIGNED_BYTE || bytes == 0 || t.width < 0 || t.height < 0) return;
        const std::size_t align = std::size_t(layer_->context->unpack_alignment());
        // Rows are padded to the unpack alignment: width 5 in GL_RGB is 15 bytes, which becomes 16
        // at alignment 4.
        const std::size_t stride = (std::size_t(t.width) * bytes + align - 1) / align * align;
        const auto* p = static_cast<const unsigned char*>(c.data);
        // Copies stride × height bytes, including the padding after the last row.
        t.pixels.assign(p, p + stride * std::size_t(t.height));
    } else if (starts(c, "glutSolid") || starts(c, "glutWire") || n == "gluSphere" || n == "gluCylinder") {
        // A solid called between glBegin and glEnd is not recorded.
        if (!in_begin_) add_solid(c);
    }
}

}  // namespace glrec
