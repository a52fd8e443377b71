/*
 * Defines a Backend that sits before the real device. Each call updates the probe's own copy of
 * the device state, feeds an active capture or record, then forwards the same arguments to the
 * device. A capture gets geometry it can rasterise itself, so buffer draws are rebuilt from copies
 * of each buffer's contents taken at creation. A record gets one DeviceStep per draw or clear,
 * stamped with the current call and a snapshot of the state. Level-0 texture uploads also leave a
 * small thumbnail. State calls must come before the draws they govern, since each step copies
 * state_ as it stands.
 */
#include "probe.h"

#include <GL/gl.h>

#include <algorithm>
#include <numeric>

namespace ff {

FrameCapture Probe::end_capture() {
    // With no capture running, an empty capture is returned; the reset makes capturing() false
    // again.
    FrameCapture c = capture_ ? std::move(*capture_) : FrameCapture{};
    capture_.reset();
    return c;
}

namespace {

// Only triangle lists are counted, a third of the indices each; every other primitive counts 0.
std::size_t triangles_of(Prim prim, std::size_t indices) { return prim == Prim::triangles ? indices / 3 : 0; }

}  // namespace

// Sends every saved setting back to a device, capabilities first and the viewport last.
void DeviceState::apply(Backend& device) const {
    device.set_capability(GL_DEPTH_TEST, depth_test);
    device.set_capability(GL_CULL_FACE, cull);
    device.set_capability(GL_BLEND, blend);
    device.depth_func(depth_func);
    device.depth_mask(depth_mask);
    device.color_mask(color_mask[0], color_mask[1], color_mask[2], color_mask[3]);
    device.cull_face(cull_face);
    device.front_face(front_face);
    device.blend_func(blend_src, blend_dst);
    device.line_width(line_width);
    device.viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

DeviceStep& Probe::step(bool clear) {
    // Callers check record_ first. The reference points into the steps vector, so it is only valid
    // until the next step is added.
    record_->steps.emplace_back();
    DeviceStep& s = record_->steps.back();
    s.call = record_->call;
    s.clear = clear;
    s.state = state_;
    return s;
}

void Probe::draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
                 const DrawParams& params) {
    // raster_ gives the capture the depth, cull and write settings that decide which triangles
    // reach the pixels.
    if (capture_) capture_->add(prim, v, count, indices, index_count, params, raster_);
    if (record_) {
        DeviceStep& s = step(false);
        s.prim = prim;
        // The record keeps its own copies of the arrays rather than the pointers.
        s.vertices.assign(v, v + count);
        s.indices.assign(indices, indices + index_count);
        s.params = params;
        s.triangles = triangles_of(prim, index_count);
    }
    device_.draw(prim, v, count, indices, index_count, params);
}

unsigned Probe::create_buffer(const Vertex* v, std::size_t count) {
    const unsigned id = device_.create_buffer(v, count);
    // The copy is keyed by the id the device returned; operator[] overwrites the copy if an id is
    // reused.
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
        // at() throws for a buffer that was not created through this probe.
        const BufferCopy& copy = copies_.at(buffer);
        std::vector<unsigned> in_order;
        const unsigned* indices = copy.indices.data();
        // A plain buffer is drawn in order, so indices 0 to count-1 are generated: a count of 3
        // gives 0, 1, 2.
        if (copy.indices.empty()) {
            in_order.resize(count);
            std::iota(in_order.begin(), in_order.end(), 0u);
            indices = in_order.data();
        }
        // All of the buffer's vertices are passed, but only count indices.
        capture_->add(prim, copy.vertices.data(), copy.vertices.size(), indices, count, params, raster_, color, tex);
    }
    if (record_) {
        DeviceStep& s = step(false);
        s.prim = prim;
        s.buffer = buffer;
        s.count = count;
        s.params = params;
        // A draw may bring its own colour (4 floats) or texture coordinate (2 floats); the flags
        // tell the record which arrays are filled.
        s.own_color = color != nullptr;
        s.own_tex = tex != nullptr;
        if (color) std::copy(color, color + 4, s.color);
        if (tex) std::copy(tex, tex + 2, s.tex);
        s.triangles = triangles_of(prim, count);
    }
    device_.draw_buffer(prim, buffer, count, params, color, tex);
}

void Probe::delete_buffer(unsigned buffer) {
    copies_.erase(buffer);
    device_.delete_buffer(buffer);
}

void Probe::clear(unsigned mask, const float color[4], float depth) {
    if (record_) {
        DeviceStep& s = step(true);
        s.mask = mask;
        std::copy(color, color + 4, s.clear_color);
        s.clear_depth = depth;
    }
    device_.clear(mask, color, depth);
}

void Probe::viewport(int x, int y, int w, int h) {
    const int v[4] = {x, y, w, h};
    // The viewport goes into state_ only; raster_ does not track it.
    std::copy(v, v + 4, state_.viewport);
    device_.viewport(x, y, w, h);
}

void Probe::upload_texture(unsigned id, int level, int width, int height, const unsigned char* rgba) {
    // Only a level-0 upload of positive size makes a thumbnail; other levels just go on to the
    // device.
    if (level == 0 && width > 0 && height > 0) {
        // Every kth texel, k the same both ways, so the picture keeps its shape.
        const int step = std::max(1, (std::max(width, height) + kThumbnail - 1) / kThumbnail);
        Thumbnail& t = thumbnails_[id];
        t.width = (width + step - 1) / step;
        t.height = (height + step - 1) / step;
        t.rgba.resize(std::size_t(t.width) * t.height * 4);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                std::copy_n(rgba + (std::size_t(y * step) * width + std::size_t(x * step)) * 4, 4,
                            &t.rgba[(std::size_t(y) * t.width + x) * 4]);
    }
    device_.upload_texture(id, level, width, height, rgba);
}

const Probe::Thumbnail* Probe::thumbnail(unsigned texture) const {
    auto it = thumbnails_.find(texture);
    return it == thumbnails_.end() ? nullptr : &it->second;
}

void Probe::set_capability(unsigned cap, bool on) {
    // Depth test and culling reach both raster_ and state_; blending reaches only state_; any
    // other capability is only forwarded.
    if (cap == GL_DEPTH_TEST) raster_.depth_test = state_.depth_test = on;
    if (cap == GL_CULL_FACE) raster_.cull = state_.cull = on;
    if (cap == GL_BLEND) state_.blend = on;
    device_.set_capability(cap, on);
}

void Probe::depth_mask(bool on) {
    raster_.depth_writes = state_.depth_mask = on;
    device_.depth_mask(on);
}

void Probe::color_mask(bool r, bool g, bool b, bool a) {
    // The capture only needs to know whether any colour channel is written, so the four masks
    // become one flag.
    raster_.color_writes = r || g || b || a;
    state_.color_mask[0] = r, state_.color_mask[1] = g, state_.color_mask[2] = b, state_.color_mask[3] = a;
    device_.color_mask(r, g, b, a);
}

void Probe::cull_face(unsigned face) {
    raster_.cull_face = state_.cull_face = face;
    device_.cull_face(face);
}

void Probe::front_face(unsigned dir) {
    raster_.front_face = state_.front_face = dir;
    device_.front_face(dir);
}

}  // namespace ff
