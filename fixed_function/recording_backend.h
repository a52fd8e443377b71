#pragma once
// A device that draws nothing and keeps what reached it: each draw with the
// vertices its indices name, the static buffers, the last texture image.
// The tests' backend, for the layer's own tests and the programs'.

#include <cstddef>
#include <string>
#include <vector>

#include "backend.h"

namespace ff {

class RecordingBackend : public Backend {
public:
    struct Draw {
        Prim prim;
        std::vector<Vertex> vertices;  // one per index: what the device draws
        DrawParams params;
        std::size_t sent = 0;  // vertices actually sent
    };
    std::vector<Draw> draws;  // a static buffer's draw carries the buffer's vertices
    std::vector<std::vector<Vertex>> buffers;  // by name, from 1
    unsigned textures = 0;  // names handed out
    // Level 0 of the last texture image, RGBA rows bottom first.
    std::vector<unsigned char> last_upload;
    int last_upload_width = 0;
    // What a real device would refuse: an index past the vertices, a buffer
    // drawn with another count than it holds.
    std::vector<std::string> faults;
    // Off, the draws and the buffers' vertices are checked but not kept: for
    // tests that draw whole frames and read what the calls made instead.
    bool keep = true;

    void draw(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
              const DrawParams& params) override;
    unsigned create_buffer(const Vertex* v, std::size_t count) override;
    unsigned create_indexed_buffer(const Vertex* v, std::size_t count, const unsigned short* indices,
                                   std::size_t index_count) override;
    void draw_buffer(Prim prim, unsigned buffer, std::size_t count, const DrawParams& params, const float* color,
                     const float* tex) override;
    void delete_buffer(unsigned buffer) override;
    void clear(unsigned, const float*, float) override {}
    void viewport(int, int, int, int) override {}
    void set_capability(unsigned, bool) override {}
    void depth_func(unsigned) override {}
    void depth_mask(bool) override {}
    void color_mask(bool, bool, bool, bool) override {}
    void cull_face(unsigned) override {}
    void front_face(unsigned) override {}
    void blend_func(unsigned, unsigned) override {}
    void line_width(float) override {}
    unsigned create_texture() override { return ++textures; }
    void delete_texture(unsigned) override {}
    void upload_texture(unsigned id, int level, int width, int height, const unsigned char* rgba) override;
    void texture_params(unsigned, unsigned, unsigned, unsigned, unsigned) override {}
    int max_texture_size() override { return max_size; }
    void finish() override {}

    int max_size = 4096;

private:
    std::vector<std::size_t> sizes_;  // each buffer's vertices, kept or not
};

}  // namespace ff
