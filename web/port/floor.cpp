/*
 * Times how long the GPU takes to draw one captured frame with a minimal shader of its own.
 * floor_time uploads the capture's vertices into one array buffer, triangle vertices first, then
 * line vertices, then point vertices, and puts the triangle indices in a second buffer. It clears
 * and draws the frame `frames` times, as one pass or as the capture's ranges, and returns the
 * average milliseconds per frame. The shader program and the white texture are built on the first
 * call and kept for later ones. The device is presented before the timing and restored after it.
 */
#include "floor.h"

#include <emscripten.h>
#include <webgl/webgl1.h>

#include <cstddef>

namespace ff {

namespace {
// Positions go through untransformed, so the capture's `pos` values are used as clip coordinates;
// the point size gives GL_POINTS draws one-pixel points.
const char* kFloorVertexShader = R"(
attribute vec4 aPos;
attribute vec4 aColor;
attribute vec2 aTex;
varying vec4 vColor;
varying vec2 vTex;
void main() {
    vColor = aColor;
    vTex = aTex;
    gl_Position = aPos;
    gl_PointSize = 1.0;
}
)";
// Each fragment is the vertex colour times the texel, so with the white texture the result is the
// plain colour.
const char* kFloorFragmentShader = R"(
precision mediump float;
varying vec4 vColor;
varying vec2 vTex;
uniform sampler2D uSampler;
void main() { gl_FragColor = vColor * texture2D(uSampler, vTex); }
)";

// Stands for the texture of an untextured capture: colour times white.
GLuint white_texture() {
    // Built on the first call and kept in a static. The call leaves `white` bound to
    // GL_TEXTURE_2D, but floor_time binds its own texture right after.
    static GLuint white = 0;
    if (!white) {
        emscripten_glGenTextures(1, &white);
        emscripten_glBindTexture(GL_TEXTURE_2D, white);
        const unsigned char pixel[4] = {255, 255, 255, 255};
        emscripten_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // The default minifying filter wants mipmaps, and a lone 1x1 level without them would
        // leave the texture incomplete, so it would not sample as white.
        emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    return white;
}

}  // namespace

double floor_time(WebGLBackend& device, const FrameCapture& c, int frames, FloorSplit split) {
    // Returns before any GL call when there is nothing to draw; requiring at least one frame also
    // keeps the division at the end from dividing by zero.
    if ((c.indices.empty() && c.lines.empty() && c.points.empty()) || frames < 1) return 0;
    device.present();  // what the layer still holds goes first
    static GLuint program = 0;
    // Attribute locations are bound before linking so that 0, 1 and 2 match the attribute pointers
    // below. The sampler uniform can only be set while the program is in use, and it stays at unit
    // 0 from then on.
    if (!program) {
        program = emscripten_glCreateProgram();
        emscripten_glAttachShader(program, compile_shader(GL_VERTEX_SHADER, kFloorVertexShader));
        emscripten_glAttachShader(program, compile_shader(GL_FRAGMENT_SHADER, kFloorFragmentShader));
        emscripten_glBindAttribLocation(program, 0, "aPos");
        emscripten_glBindAttribLocation(program, 1, "aColor");
        emscripten_glBindAttribLocation(program, 2, "aTex");
        emscripten_glLinkProgram(program);
        emscripten_glUseProgram(program);
        emscripten_glUniform1i(emscripten_glGetUniformLocation(program, "uSampler"), 0);
    }
    emscripten_glUseProgram(program);
    const unsigned white = white_texture();
    const unsigned texture = c.texture ? c.texture : white;
    emscripten_glBindTexture(GL_TEXTURE_2D, texture);
    // Remembers the bound texture so the per-range loop rebinds only when the texture changes.
    unsigned bound_texture = texture;

    // The capture goes up once, the lines and points after the triangles'
    // vertices: the floor is the drawing alone.
    GLuint buffers[2];
    emscripten_glGenBuffers(2, buffers);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // Line and point vertices are appended after the triangle vertices. For example, with 100
    // triangle vertices, 10 line vertices and 3 point vertices, lines start at 100, points start
    // at 110, and the buffer holds 113 ClipVertex.
    const std::size_t first_line = c.vertices.size(), first_point = first_line + c.lines.size();
    const auto bytes = [](std::size_t n) { return GLsizeiptr(n * sizeof(ClipVertex)); };
    // The buffer is allocated once with no data and then filled as three sub-ranges. Triangle
    // indices still count from 0, because the triangle vertices sit at the start.
    emscripten_glBufferData(GL_ARRAY_BUFFER, bytes(first_point + c.points.size()), nullptr, GL_STATIC_DRAW);
    emscripten_glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(first_line), c.vertices.data());
    emscripten_glBufferSubData(GL_ARRAY_BUFFER, bytes(first_line), bytes(c.lines.size()), c.lines.data());
    emscripten_glBufferSubData(GL_ARRAY_BUFFER, bytes(first_point), bytes(c.points.size()), c.points.data());
    emscripten_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    emscripten_glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(c.indices.size() * sizeof(unsigned)), c.indices.data(),
                            GL_STATIC_DRAW);
    const GLsizei stride = sizeof(ClipVertex);
    emscripten_glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ClipVertex, pos)));
    emscripten_glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                                     reinterpret_cast<void*>(offsetof(ClipVertex, color)));
    emscripten_glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ClipVertex, tex)));
    emscripten_glDisableVertexAttribArray(3);
    // Culled triangles are already out of the capture; blending would read the pixels back.
    emscripten_glDisable(GL_CULL_FACE);
    emscripten_glDisable(GL_BLEND);
    if (c.depth_test)
        emscripten_glEnable(GL_DEPTH_TEST);
    else
        emscripten_glDisable(GL_DEPTH_TEST);
    emscripten_glDepthFunc(GL_LESS);
    emscripten_glDepthMask(GL_TRUE);
    emscripten_glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    emscripten_glClearColor(0, 0, 0, 1);
    emscripten_glClearDepthf(1);

    unsigned char pixel[4];
    const double t0 = emscripten_get_now();
    // Triangles go through the index buffer at a byte offset of first * sizeof(unsigned). Lines
    // and points draw arrays from their own base in the vertex buffer, and an empty range issues
    // no call.
    const auto draw = [&](Prim prim, std::size_t first, std::size_t count) {
        if (!count) return;
        if (prim == Prim::triangles)
            emscripten_glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(first * sizeof(unsigned)));
        else if (prim == Prim::lines)
            emscripten_glDrawArrays(GL_LINES, GLint(first_line + first), GLsizei(count));
        else
            emscripten_glDrawArrays(GL_POINTS, GLint(first_point + first), GLsizei(count));
    };
    for (int i = 0; i < frames; ++i) {
        emscripten_glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Without a split, each frame is at most three draws. Any other split draws the ranges in
        // order, one call each, and only FloorSplit::textures switches textures between ranges.
        if (split == FloorSplit::none) {
            draw(Prim::triangles, 0, c.indices.size());
            draw(Prim::lines, 0, c.lines.size());
            draw(Prim::points, 0, c.points.size());
        } else {
            for (const FrameCapture::Range& r : c.ranges) {
                const unsigned t = r.texture ? r.texture : white;
                if (split == FloorSplit::textures && t != bound_texture) {
                    emscripten_glBindTexture(GL_TEXTURE_2D, t);
                    bound_texture = t;
                }
                draw(r.prim, r.first, r.count);
            }
        }
        // Reading back one pixel makes the frame finish before the next one starts, so the time
        // includes the GPU's work.
        emscripten_glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the GPU
    }
    // Average per frame: for example, 10 frames over 50 ms gives 5.
    const double ms = (emscripten_get_now() - t0) / frames;

    // Only the buffers are freed on each call; the program and the white texture stay for the next
    // one.
    emscripten_glDeleteBuffers(2, buffers);
    device.restore();
    return ms;
}

}  // namespace ff
