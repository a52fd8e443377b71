#pragma once
// A backend between the context and the device that watches what reaches
// the device and hands everything on unchanged: the draws sent, and on
// request one frame's geometry with the device state that decides which
// triangles reach the pixels (the renderer's floor, frame_capture.h).

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "backend.h"
#include "frame_capture.h"

namespace ff {

class Probe : public Backend {
public:
    explicit Probe(Backend& device) : device_(device) {}

    // The draws between the two calls, as the device received them.
    void start_capture() { capture_ = std::make_unique<FrameCapture>(); }
    FrameCapture end_capture();
    bool capturing() const { return capture_ != nullptr; }

    void draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
              const DrawParams& params) override;
    unsigned create_buffer(const Vertex* v, std::size_t count) override;
    unsigned create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                   std::size_t index_count) override;
    void draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params, const float* color,
                     const float* tex) override;
    void delete_buffer(unsigned buffer) override;
    void clear(unsigned mask, const float color[4], float depth) override { device_.clear(mask, color, depth); }
    void viewport(int x, int y, int w, int h) override { device_.viewport(x, y, w, h); }
    void set_capability(unsigned cap, bool on) override;
    void depth_func(unsigned func) override { device_.depth_func(func); }
    void depth_mask(bool on) override;
    void color_mask(bool r, bool g, bool b, bool a) override;
    void cull_face(unsigned face) override;
    void front_face(unsigned dir) override;
    void blend_func(unsigned src, unsigned dst) override { device_.blend_func(src, dst); }
    void line_width(float w) override { device_.line_width(w); }
    unsigned create_texture() override { return device_.create_texture(); }
    void delete_texture(unsigned id) override { device_.delete_texture(id); }
    void upload_texture(unsigned id, int level, int width, int height, const unsigned char* rgba) override {
        device_.upload_texture(id, level, width, height, rgba);
    }
    void texture_params(unsigned id, unsigned min_filter, unsigned mag_filter, unsigned wrap_s,
                        unsigned wrap_t) override {
        device_.texture_params(id, min_filter, mag_filter, wrap_s, wrap_t);
    }
    int max_texture_size() override { return device_.max_texture_size(); }
    void finish() override { device_.finish(); }
    void present() override { device_.present(); }

private:
    Backend& device_;
    RasterState raster_;
    // What a capture needs that a device cannot give back: the static
    // buffers' contents (with their indices, for an indexed one).
    struct BufferCopy {
        std::vector<Vertex> vertices;
        std::vector<unsigned> indices;
    };
    std::map<unsigned, BufferCopy> copies_;
    std::unique_ptr<FrameCapture> capture_;
};

}  // namespace ff
