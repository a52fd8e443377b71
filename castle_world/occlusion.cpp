#include "occlusion.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

namespace castle_world::occlusion {

namespace {

constexpr int kTile = 16;
constexpr double kEmpty = 2;  // beyond the far plane's depth of 1
// A face claims a pixel centre only this far (in pixels) inside its edges,
// well over the GPU's snapping of corners to its sub-pixel grid.
constexpr double kEdgeMargin = 0.1;
// An object must lie this much deeper (normalised) than what hides it: over
// the float and depth-buffer rounding of both.
constexpr double kDepthMargin = 1e-6;
// A box's reach in pixels beyond its corners' bounds, for the GPU's rounding.
constexpr double kBoxMargin = 1;

struct Screen {
    double x, y, z;
};

// Cut by the near plane, z >= -w, as OpenGL clips.
std::vector<glm::dvec4> clip_near(const std::vector<glm::dvec4>& in) {
    std::vector<glm::dvec4> out;
    for (std::size_t k = 0; k < in.size(); ++k) {
        const glm::dvec4& a = in[k];
        const glm::dvec4& b = in[(k + 1) % in.size()];
        const double da = a.z + a.w, db = b.z + b.w;
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

}  // namespace

void DepthMap::begin(const glm::dmat4& clip, int width, int height) {
    clip_ = clip;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    depth_.assign(std::size_t(width_) * height_, kEmpty);
    tiles_across_ = (width_ + kTile - 1) / kTile;
    tile_far_.assign(std::size_t(tiles_across_) * ((height_ + kTile - 1) / kTile), kEmpty);
    tiles_stale_ = false;
}

void DepthMap::cover(const Face& face) {
    std::vector<glm::dvec4> corners;
    for (const glm::dvec3& c : face)
        corners.push_back(clip_ * glm::dvec4(c, 1));
    corners = clip_near(corners);
    if (corners.size() < 3)
        return;
    std::vector<Screen> p;
    for (const glm::dvec4& c : corners)
        p.push_back({(c.x / c.w + 1) * 0.5 * width_, (c.y / c.w + 1) * 0.5 * height_, c.z / c.w});

    // Counter-clockwise, and its depth as a plane over the screen, from its largest triangle.
    const auto twice_area = [&p](std::size_t k) {
        return (p[k].x - p[0].x) * (p[k + 1].y - p[0].y) - (p[k + 1].x - p[0].x) * (p[k].y - p[0].y);
    };
    double area = 0;
    for (std::size_t k = 1; k + 1 < p.size(); ++k)
        area += twice_area(k);
    if (std::fabs(area) < 1e-9)
        return;  // seen edge on
    if (area < 0)
        std::reverse(p.begin(), p.end());
    std::size_t best = 1;
    for (std::size_t k = 2; k + 1 < p.size(); ++k)
        if (twice_area(k) > twice_area(best))
            best = k;
    const Screen &o = p[0], &u = p[best], &v = p[best + 1];
    const double ux = u.x - o.x, uy = u.y - o.y, uz = u.z - o.z;
    const double vx = v.x - o.x, vy = v.y - o.y, vz = v.z - o.z;
    const double det = ux * vy - vx * uy;
    const double dzdx = (uz * vy - vz * uy) / det, dzdy = (ux * vz - vx * uz) / det;

    double top = p[0].y, bottom = p[0].y;
    for (const Screen& s : p)
        top = std::max(top, s.y), bottom = std::min(bottom, s.y);
    // Each edge a -> b once: its direction and how far inside it a centre must lie.
    struct Edge {
        double ex, ey, ax, ay, reach;
    };
    Edge edges[std::tuple_size_v<Face> + 1];  // a face cut by one plane gains at most one corner
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Screen &a = p[k], &b = p[(k + 1) % p.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        edges[k] = {ex, ey, a.x, a.y, kEdgeMargin * std::hypot(ex, ey)};
    }
    const int row_first = std::max(0, int(std::floor(bottom))), row_last = std::min(height_ - 1, int(std::ceil(top)));
    for (int row = row_first; row <= row_last; ++row) {
        const double y = row + 0.5;
        double left = -1e30, right = 1e30;
        for (std::size_t k = 0; k < p.size() && left <= right; ++k) {
            // Inside is to the left of a -> b, by the margin: slope * x + rest >= reach.
            const double ex = edges[k].ex, ey = edges[k].ey, reach = edges[k].reach;
            const double slope = -ey, rest = ex * (y - edges[k].ay) + ey * edges[k].ax;
            if (slope > 0)
                left = std::max(left, (reach - rest) / slope);
            else if (slope < 0)
                right = std::min(right, (reach - rest) / slope);
            else if (rest < reach)
                right = -1e30;
        }
        const int first = std::max(0, int(std::ceil(left - 0.5))),
                  last = std::min(width_ - 1, int(std::floor(right - 0.5)));
        double* line = depth_.data() + std::size_t(row) * width_;
        for (int x = first; x <= last; ++x) {
            const double z = o.z + dzdx * (x + 0.5 - o.x) + dzdy * (y - o.y);
            line[x] = std::min(line[x], z);
        }
    }
    tiles_stale_ = true;
}

void DepthMap::update_tiles() {
    std::fill(tile_far_.begin(), tile_far_.end(), -kEmpty);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            double& far = tile_far_[std::size_t(y / kTile) * tiles_across_ + x / kTile];
            far = std::max(far, at(x, y));
        }
    tiles_stale_ = false;
}

bool DepthMap::hides(const float (&min)[3], const float (&max)[3]) {
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30, nearest = 1e30;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::dvec4 c = clip_ * glm::dvec4((corner & 1 ? max : min)[0], (corner & 2 ? max : min)[1],
                                                (corner & 4 ? max : min)[2], 1);
        if (c.z + c.w < 0 || c.w <= 0)
            return false;  // reaches the eye's side of the near plane
        const double x = (c.x / c.w + 1) * 0.5 * width_, y = (c.y / c.w + 1) * 0.5 * height_;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        nearest = std::min(nearest, c.z / c.w);
    }
    const int first_x = std::max(0, int(std::floor(x0 - kBoxMargin))),
              last_x = std::min(width_ - 1, int(std::ceil(x1 + kBoxMargin)));
    const int first_y = std::max(0, int(std::floor(y0 - kBoxMargin))),
              last_y = std::min(height_ - 1, int(std::ceil(y1 + kBoxMargin)));
    if (first_x > last_x || first_y > last_y)
        return false;  // out of the view, for the view test to say
    if (tiles_stale_)
        update_tiles();
    const double limit = nearest - kDepthMargin;
    for (int ty = first_y / kTile; ty <= last_y / kTile; ++ty)
        for (int tx = first_x / kTile; tx <= last_x / kTile; ++tx) {
            if (tile_far_[std::size_t(ty) * tiles_across_ + tx] < limit)
                continue;
            for (int y = std::max(first_y, ty * kTile); y <= std::min(last_y, ty * kTile + kTile - 1); ++y)
                for (int x = std::max(first_x, tx * kTile); x <= std::min(last_x, tx * kTile + kTile - 1); ++x)
                    if (at(x, y) >= limit)
                        return false;
        }
    return true;
}

}  // namespace castle_world::occlusion
