#pragma once
// What the big walls hide, worked out on the CPU, so that neither the page
// (WebGL has no occlusion query) nor the desktop waits on the GPU for it.
// Drawing layer, under the speed-ups; no OpenGL.
//
// The occluders' solid faces are filled into a depth map at the viewport's
// own pixel centres, each pixel only where a face surely covers it; an
// object is hidden only when every pixel its box could reach already holds
// something surely nearer than all of the box. So a hidden object would not
// have changed a single pixel.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace castle_world::occlusion {

// A flat convex face in scene coordinates, its corners in order around it.
using Face = std::array<glm::dvec3, 4>;

class DepthMap {
public:
    // Empty, for a viewport of width x height pixels and projection times camera.
    void begin(const glm::dmat4& clip, int width, int height);
    // Fills the face in where it surely covers a pixel centre, at its depth there.
    void cover(const Face& face);
    // Whether every pixel of the box from min to max holds something nearer.
    bool hides(const float (&min)[3], const float (&max)[3]);

    // Normalised depth at a pixel centre, above 1 where nothing covers it.
    double at(int x, int y) const { return depth_[std::size_t(y) * width_ + x]; }

private:
    void update_tiles();

    glm::dmat4 clip_{1};
    int width_ = 0, height_ = 0;
    std::vector<double> depth_;
    // The farthest depth of each square of kTile x kTile pixels, for a quick yes.
    std::vector<double> tile_far_;
    int tiles_across_ = 0;
    bool tiles_stale_ = true;
};

}  // namespace castle_world::occlusion
