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
#include "frame_record.h"

namespace ff {

class Probe : public Backend {
public:
    explicit Probe(Backend& device) : device_(device) {}

    // The draws between the two calls, as the device received them.
    void start_capture() { capture_ = std::make_unique<FrameCapture>(); }
    FrameCapture end_capture();
    bool capturing() const { return capture_ != nullptr; }
    // Every draw and clear into record until stopped, with the device state
    // each was made under.
    void start_record(FrameRecord& record) { record_ = &record; }
    void stop_record() { record_ = nullptr; }
    const DeviceState& device_state() const { return state_; }
    // Level 0 of each texture, shrunk to at most kThumbnail a side, RGBA rows bottom first.
    static constexpr int kThumbnail = 64;
    struct Thumbnail {
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    const Thumbnail* thumbnail(unsigned texture) const;

    void draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
              const DrawParams& params) override;
    unsigned create_buffer(const Vertex* v, std::size_t count) override;
    unsigned create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                   std::size_t index_count) override;
    void draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params, const float* color,
                     const float* tex) override;
    void delete_buffer(unsigned buffer) override;
    void clear(unsigned mask, const float color[4], float depth) override;
    void viewport(int x, int y, int w, int h) override;
    void set_capability(unsigned cap, bool on) override;
    void depth_func(unsigned func) override {
        state_.depth_func = func;
        device_.depth_func(func);
    }
    void depth_mask(bool on) override;
    void color_mask(bool r, bool g, bool b, bool a) override;
    void cull_face(unsigned face) override;
    void front_face(unsigned dir) override;
    void blend_func(unsigned src, unsigned dst) override {
        state_.blend_src = src, state_.blend_dst = dst;
        device_.blend_func(src, dst);
    }
    void line_width(float w) override {
        state_.line_width = w;
        device_.line_width(w);
    }
    unsigned create_texture() override { return device_.create_texture(); }
    void delete_texture(unsigned id) override {
        thumbnails_.erase(id);
        device_.delete_texture(id);
    }
    void upload_texture(unsigned id, int level, int width, int height, const unsigned char* rgba) override;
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
    DeviceState state_;
    FrameRecord* record_ = nullptr;
    std::map<unsigned, Thumbnail> thumbnails_;
    DeviceStep& step(bool clear);
};

}  // namespace ff
