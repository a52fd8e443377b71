#pragma once
// The matrices OpenGL and GLU multiply by, built with GLM, and the matrix
// stacks. GLM lays matrices out column by column, as OpenGL does.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

namespace ff {

using Mat4 = glm::mat4;

// These take their arguments as the C entry points do and round the
// matrix to float once, as a double-precision entry point would.
// glRotate: angle in degrees about (x, y, z), which need not be unit length.
Mat4 rotation(float angle, float x, float y, float z);
Mat4 frustum(double l, double r, double b, double t, double n, double f);
Mat4 ortho(double l, double r, double b, double t, double n, double f);
Mat4 perspective(double fovy, double aspect, double n, double f);
Mat4 look_at(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz);

// The inverse transpose of m's upper 3x3, for normals; zero when singular,
// so that no normal survives a flattening matrix.
glm::mat3 normal_matrix(const Mat4& m);

// A stack that never empties; pushes past its depth and pops of the last
// entry are refused, as OpenGL refuses them with a stack error.
class MatrixStack {
public:
    explicit MatrixStack(std::size_t depth) : depth_(depth), entries_{Mat4(1)} {}
    Mat4& top() { return entries_.back(); }
    const Mat4& top() const { return entries_.back(); }
    bool push();
    bool pop();
    std::size_t size() const { return entries_.size(); }

private:
    std::size_t depth_;
    std::vector<Mat4> entries_;
};

}  // namespace ff
