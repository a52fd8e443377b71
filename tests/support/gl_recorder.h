#pragma once
// What the unit tests read of a program's drawing: a view over the project's
// fixed-function layer (fixed_function/), which the tests link in place of
// OpenGL and GLU, drawing into a recording device. The view watches the calls
// the layer is handed and reads the layer's state, so a test sees every call
// with its arguments, and each vertex in scene and eye coordinates with the
// texture, colour, normal, material and lighting the layer drew it with.
// GLUT's window, menus and callbacks come from a small stand-in
// (glut_stand_in.cpp), which keeps them here.
//
// Scene coordinates are the model-view transform without the camera: the
// view leaves gluLookAt out of them, so a vertex drawn after translate(1, 0,
// 0) under any camera is at scene x + 1.

#include <GL/gl.h>
#include <GL/glu.h>

#include "glut_callbacks.h"
#include "observer.h"

#include <glm/ext/matrix_double4x4.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glrec {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
using Vec4 = std::array<float, 4>;

// Column-major 4x4 matrix, held entry by entry as OpenGL stores it and the
// tests read it; its arithmetic is GLM's.
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4() = default;
    explicit Mat4(const glm::dmat4& g);
    glm::dmat4 as_glm() const;

    static Mat4 identity() { return Mat4{}; }
    static Mat4 translation(double x, double y, double z);
    static Mat4 rotation(double degrees, double x, double y, double z);
    static Mat4 scaling(double x, double y, double z);
    Mat4 operator*(const Mat4& other) const;
    Vec3 apply(Vec3 p) const;           // point, w = 1 (no perspective divide: use apply4)
    Vec3 apply_vector(Vec3 v) const;    // direction, w = 0
    std::array<double, 4> apply4(const std::array<double, 4>& p) const;

    // The matrices glFrustum, glOrtho, gluPerspective and gluLookAt multiply by.
    static Mat4 frustum(double left, double right, double bottom, double top, double near_plane, double far_plane);
    static Mat4 ortho(double left, double right, double bottom, double top, double near_plane, double far_plane);
    static Mat4 perspective(double fovy_degrees, double aspect, double near_plane, double far_plane);
    static Mat4 look_at(Vec3 eye, Vec3 center, Vec3 up);
    double at(int row, int column) const { return m[column * 4 + row]; }
};

struct Material {
    Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
    Vec4 diffuse{0.8f, 0.8f, 0.8f, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 emission{0, 0, 0, 1};
    float shininess = 0;
};

struct Vertex {
    Vec3 scene;       // position in scene coordinates (camera excluded)
    Vec3 eye;         // position after the whole model-view matrix
    float s = 0, t = 0;
    Vec3 normal{0, 0, 1};  // current normal as given, untransformed
    Vec4 color{1, 1, 1, 1};
    GLuint texture = 0;    // name bound to GL_TEXTURE_2D
    bool texturing = false;
    bool lighting = false;
    Material front, back;
};

struct Primitive {  // one glBegin ... glEnd group
    GLenum mode = 0;
    std::vector<Vertex> vertices;
    std::size_t first_call = 0;  // index in calls() of its glBegin
};

struct Quad {
    std::array<Vertex, 4> corners;
    std::size_t primitive = 0;  // index in primitives()
    GLuint texture() const { return corners[0].texture; }
    Vec3 min() const;  // bounding box in scene coordinates
    Vec3 max() const;
};

struct Solid {  // a GLUT solid or wire shape, or a GLU quadric
    std::string kind;             // "glutSolidCube", "gluSphere", ...
    std::vector<double> params;   // its size arguments, as passed
    Mat4 scene;                   // transform from its own to scene coordinates
    GLuint texture = 0;
    bool texturing = false;
    Vec4 color{1, 1, 1, 1};
    std::array<float, 2> tex_coord{0, 0};  // current when drawn: what a solid without its own shows
    Material front, back;
    Vec3 center() const { return scene.apply({0, 0, 0}); }

    Mat4 eye;                       // the whole model-view matrix, camera included
    bool lighting = false;
    bool tex_coords = false;        // quadric with gluQuadricTexture(GL_TRUE), or the teapot
    GLenum draw_style = GLU_FILL;   // quadrics: gluQuadricDrawStyle
    std::size_t call = 0;           // index in calls()
};

struct Call {
    std::string name;
    std::vector<double> args;  // numbers as passed; enums as their values
    std::string text;          // string argument, if any (window title, menu entry...)
};

struct Texture {
    int width = 0, height = 0;  // of the image handed to gluBuild2DMipmaps / glTexImage2D
    int components = 0;
    GLenum format = 0;
    bool has_pixels = false;
    // A copy of the image as handed over, rows padded to GL_UNPACK_ALIGNMENT
    // (unsigned byte images of 1 to 4 components only).
    std::vector<unsigned char> pixels;
    std::map<GLenum, int> parameters;  // glTexParameteri values
};

struct Light {
    Vec4 ambient{0, 0, 0, 1}, diffuse{0, 0, 0, 1}, specular{0, 0, 0, 1};
    std::array<double, 4> position{0, 0, 1, 0};  // eye coordinates, as OpenGL keeps it
    std::array<double, 4> scene_position{0, 0, 1, 0};  // the same in scene coordinates
    Vec3 spot_direction{0, 0, -1};  // eye coordinates
    float spot_exponent = 0, spot_cutoff = 180;
    float constant_attenuation = 1, linear_attenuation = 0, quadratic_attenuation = 0;
};

// GLUT callbacks as registered.
struct Callbacks : ff::GlutCallbacks {
    void (*menu)(int) = nullptr;   // of the menu created last
    void (*timer)(int) = nullptr;  // of the timer registered last
};

struct MenuEntry {
    std::string label;
    int value = 0;          // the value passed to the callback, or the submenu id
    bool submenu = false;
};

struct Menu {
    void (*callback)(int) = nullptr;
    std::vector<MenuEntry> entries;
    int button = -1;        // mouse button it is attached to, -1 if none
};

struct Window {
    std::string title;
    int width = 300, height = 300;  // as requested with glutInitWindowSize
    int x = -1, y = -1;
    unsigned int display_mode = 0;
    bool full_screen = false;
    int cursor = 0;
};

class Recorder : public ff::CallObserver {
public:
    Recorder();
    ~Recorder() override;

    // Everything recorded so far, in call order.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls_named(const std::string& name) const;
    std::size_t count(const std::string& name) const;

    const std::vector<Primitive>& primitives() const { return primitives_; }
    // Every GL_QUADS group split into quads, in drawing order.
    std::vector<Quad> quads() const;
    std::vector<Quad> quads_with_texture(GLuint name) const;
    const std::vector<Solid>& solids() const { return solids_; }

    // Errors the layer raised, in order (glGetError hands out the first).
    const std::vector<GLenum>& errors() const { return errors_; }
    // Name of the call that raised each entry of errors().
    const std::vector<std::string>& error_sources() const { return error_sources_; }

    // Current state, as the layer holds it.
    GLuint bound_texture() const;
    bool enabled(GLenum cap) const;
    Material front_material() const;
    Material back_material() const;
    Light light(int index) const;
    const std::map<GLuint, Texture>& textures() const { return textures_; }
    Mat4 modelview() const;
    Mat4 scene_matrix() const { return scene_.back(); }
    Mat4 projection() const;
    std::size_t modelview_depth() const;
    std::array<int, 4> viewport() const;
    GLenum matrix_mode() const;
    const Callbacks& callbacks() const { return callbacks_; }
    std::size_t redisplays() const { return count("glutPostRedisplay"); }
    Vec4 current_color() const { return color_; }
    Vec3 current_normal() const { return normal_; }
    std::array<float, 2> current_tex_coord() const { return {s_, t_}; }
    GLint texture_env_mode() const;
    Vec4 light_model_ambient() const;
    const std::map<int, Menu>& menus() const { return menus_; }  // by id, from 1
    int current_menu() const { return current_menu_; }
    const Window& window() const { return window_; }

    // What glutGet and glutGetModifiers answer (window size, screen size,
    // GLUT_ELAPSED_TIME...); unknown queries answer 0.
    void set_glut_value(GLenum query, int value) { glut_values_[query] = value; }
    void set_modifiers(int modifiers) { modifiers_ = modifiers; }

    // Forget the recording (calls, primitives, solids, errors()) but keep the
    // state (bindings, materials, matrices, errors not yet taken by glGetError...).
    void clear_recording();
    // A fresh context: forget the recording and the state. Display lists
    // stay, as a program compiles its lists once.
    void reset();

    // The layer's calls, as its observer.
    void called(const ff::Call& call) override;
    void raised(unsigned error) override;

private:
    friend struct Glut;  // the GLUT stand-in
    void record(const ff::Call& call);
    void follow(const ff::Call& call);  // what the view itself keeps: scene matrices, attributes, textures
    void evaluated(const ff::Call& call);
    Vertex make_vertex(Vec3 p, bool from_layer) const;
    void add_solid(const ff::Call& call);

    struct Layer;  // the context and its recording device
    std::unique_ptr<Layer> layer_;

    std::vector<Call> calls_;
    std::vector<Primitive> primitives_;
    std::vector<Solid> solids_;
    std::vector<GLenum> errors_;
    std::vector<std::string> error_sources_;

    // Followed from the calls: the layer keeps these only as it draws them.
    bool in_begin_ = false;
    Primitive current_;
    bool evaluating_ = false;  // inside glEvalMesh2 or glEvalCoord2f
    float s_ = 0, t_ = 0;
    Vec3 normal_{0, 0, 1};
    Vec4 color_{1, 1, 1, 1};
    GLenum matrix_mode_ = GL_MODELVIEW;
    std::vector<Mat4> scene_{Mat4{}};
    std::vector<Mat4> projection_{Mat4{}};
    std::array<std::array<double, 4>, 8> light_scene_positions_{};
    std::map<GLuint, Texture> textures_;

    // GLUT's side, kept by the stand-in.
    Callbacks callbacks_;
    std::map<int, Menu> menus_;
    int current_menu_ = 0;
    Window window_;
    int windows_ = 0;
    std::map<GLenum, int> glut_values_;
    int modifiers_ = 0;
};

// The one recorder: its context is the current one from the start.
Recorder& recorder();

// True when a and b differ by at most tolerance on every axis.
bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f);

}  // namespace glrec
