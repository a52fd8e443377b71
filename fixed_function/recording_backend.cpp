/*
 * Records what a device would receive instead of drawing it. An indexed draw is expanded to one
 * vertex per index. Static buffers are named from 1, and each one's vertex count goes into sizes_
 * whether or not keep is on. Out-of-range indices, unknown buffer names and count mismatches
 * append a message to faults rather than throwing. A draw with a bad index is dropped, while a
 * buffer drawn with the wrong count is still recorded. Deleting a buffer leaves its name taken
 * with a size of 0.
 */
#include "recording_backend.h"

#include <algorithm>

namespace ff {

void RecordingBackend::draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices,
                            std::size_t index_count, const DrawParams& params) {
    // Filled in index order, so the recorded draw lists repeated vertices as often as the indices
    // name them.
    std::vector<Vertex> named;
    named.reserve(index_count);
    for (std::size_t i = 0; i < index_count; ++i) {
        if (indices[i] >= count) {
            faults.push_back("draw: index " + std::to_string(indices[i]) + " past " + std::to_string(count) +
                             " vertices");
            // Nothing of this draw is kept, not even the indices checked before the bad one.
            return;
        }
        named.push_back(v[indices[i]]);
    }
    if (keep) draws.push_back({prim, std::move(named), params, count});
}

unsigned RecordingBackend::create_buffer(const Vertex* v, std::size_t count) {
    // sizes_ and buffers grow together even with keep off, so a name stays a valid position in
    // both.
    sizes_.push_back(count);
    buffers.emplace_back();
    if (keep) buffers.back().assign(v, v + count);
    // The name is the new length, so the first buffer gets 1 and no buffer gets 0.
    return unsigned(sizes_.size());
}

unsigned RecordingBackend::create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                                 std::size_t index_count) {
    std::vector<Vertex> named;
    named.reserve(index_count);
    for (std::size_t i = 0; i < index_count; ++i) {
        if (indices[i] >= count) {
            faults.push_back("indexed buffer: index past its vertices");
            // Stops at the first bad index; the buffer is still created, holding only the vertices
            // named before it.
            break;
        }
        named.push_back(v[indices[i]]);
    }
    return create_buffer(named.data(), named.size());
}

void RecordingBackend::draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params,
                                   const float*, const float*) {
    if (buffer < 1 || buffer > sizes_.size()) {
        faults.push_back("draw_buffer: no buffer " + std::to_string(buffer));
        return;
    }
    // A buffer deleted earlier has size 0, so drawing it with any nonzero count lands here.
    if (sizes_[buffer - 1] != count)
        faults.push_back("draw_buffer: " + std::to_string(count) + " vertices of a buffer of " +
                         std::to_string(sizes_[buffer - 1]));
    // The draw carries a copy of the buffer's vertices, which is empty if keep was off when the
    // buffer was created.
    if (keep) draws.push_back({prim, buffers[buffer - 1], params, count});
}

void RecordingBackend::delete_buffer(unsigned buffer) {
    // Unknown names are ignored without a fault.
    if (buffer < 1 || buffer > sizes_.size()) return;
    sizes_[buffer - 1] = 0;
    buffers[buffer - 1] = {};
}

void RecordingBackend::upload_texture(unsigned, int level, int width, int height, const unsigned char* rgba) {
    // Only level 0 is kept; the height is not stored, only implied by the byte count.
    if (level != 0) return;
    last_upload.assign(rgba, rgba + std::size_t(width) * height * 4);
    last_upload_width = width;
}

}  // namespace ff
