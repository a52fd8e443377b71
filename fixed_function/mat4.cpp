#include "mat4.h"

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/trigonometric.hpp>

namespace ff {

// GLM's frustum, ortho, perspective and lookAt are, in their default
// right-handed, minus-one-to-one depth form, the matrices the OpenGL and GLU
// manual pages write out; perspective's 1 / tan(fovy / 2) is GLU's cotangent.

Mat4 rotation(float angle, float x, float y, float z) {
    const glm::dvec3 axis(x, y, z);
    if (axis == glm::dvec3(0)) return Mat4(1);  // no axis to turn about: GLM would normalise it to NaN
    return Mat4(glm::rotate(glm::dmat4(1), glm::radians(double(angle)), axis));
}

Mat4 frustum(double l, double r, double b, double t, double n, double f) {
    return Mat4(glm::frustum(l, r, b, t, n, f));
}

Mat4 ortho(double l, double r, double b, double t, double n, double f) { return Mat4(glm::ortho(l, r, b, t, n, f)); }

Mat4 perspective(double fovy, double aspect, double n, double f) {
    const double half = glm::radians(fovy) / 2;
    if (f == n || glm::sin(half) == 0 || aspect == 0) return Mat4(1);  // left as it was, like GLU
    return Mat4(glm::perspective(glm::radians(fovy), aspect, n, f));
}

Mat4 look_at(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz) {
    // GLU's page defines it as a turn towards the centre, then glTranslate
    // by minus the eye: two matrices multiplied in float like any other
    // pair, a rounding the pictures show (a layer test pins it).
    glm::dmat4 turn = glm::lookAt(glm::dvec3(0), glm::dvec3(cx - ex, cy - ey, cz - ez), glm::dvec3(ux, uy, uz));
    // An eye on its centre or an up along the view has no side direction,
    // which GLM normalises to NaN: those rows are zero instead, the scene
    // squashed onto the line of sight, as with unit vectors that stay zero.
    for (int c = 0; c < 4; ++c) turn[c] = glm::mix(turn[c], glm::dvec4(0), glm::isnan(turn[c]));
    return Mat4(turn) * glm::translate(Mat4(1), glm::vec3(-ex, -ey, -ez));
}

glm::mat3 normal_matrix(const Mat4& m) {
    const glm::dmat3 upper(m);
    if (glm::determinant(upper) == 0) return glm::mat3(0);
    return glm::mat3(glm::inverseTranspose(upper));
}

bool MatrixStack::push() {
    if (entries_.size() >= depth_) return false;
    entries_.push_back(entries_.back());
    return true;
}

bool MatrixStack::pop() {
    if (entries_.size() <= 1) return false;
    entries_.pop_back();
    return true;
}

}  // namespace ff
