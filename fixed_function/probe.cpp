#include "probe.h"

#include <GL/gl.h>

#include <numeric>

namespace ff {

FrameCapture Probe::end_capture() {
    FrameCapture c = capture_ ? std::move(*capture_) : FrameCapture{};
    capture_.reset();
    return c;
}

void Probe::draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
                 const DrawParams& params) {
    if (capture_) capture_->add(prim, v, count, indices, index_count, params, raster_);
    device_.draw(prim, v, count, indices, index_count, params);
}

unsigned Probe::create_buffer(const Vertex* v, std::size_t count) {
    const unsigned id = device_.create_buffer(v, count);
    copies_[id].vertices.assign(v, v + count);
    return id;
}

unsigned Probe::create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                      std::size_t index_count) {
    const unsigned id = device_.create_indexed_buffer(v, count, indices, index_count);
    BufferCopy& copy = copies_[id];
    copy.vertices.assign(v, v + count);
    copy.indices.assign(indices, indices + index_count);
    return id;
}

void Probe::draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params, const float* color,
                        const float* tex) {
    if (capture_) {
        const BufferCopy& copy = copies_.at(buffer);
        std::vector<unsigned> in_order;
        const unsigned* indices = copy.indices.data();
        if (copy.indices.empty()) {
            in_order.resize(count);
            std::iota(in_order.begin(), in_order.end(), 0u);
            indices = in_order.data();
        }
        capture_->add(prim, copy.vertices.data(), copy.vertices.size(), indices, count, params, raster_, color, tex);
    }
    device_.draw_buffer(prim, buffer, count, params, color, tex);
}

void Probe::delete_buffer(unsigned buffer) {
    copies_.erase(buffer);
    device_.delete_buffer(buffer);
}

void Probe::set_capability(unsigned cap, bool on) {
    if (cap == GL_DEPTH_TEST) raster_.depth_test = on;
    if (cap == GL_CULL_FACE) raster_.cull = on;
    device_.set_capability(cap, on);
}

void Probe::depth_mask(bool on) {
    raster_.depth_writes = on;
    device_.depth_mask(on);
}

void Probe::color_mask(bool r, bool g, bool b, bool a) {
    raster_.color_writes = r || g || b || a;
    device_.color_mask(r, g, b, a);
}

void Probe::cull_face(unsigned face) {
    raster_.cull_face = face;
    device_.cull_face(face);
}

void Probe::front_face(unsigned dir) {
    raster_.front_face = dir;
    device_.front_face(dir);
}

}  // namespace ff
