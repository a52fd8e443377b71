// The depth map that hides objects on the CPU: what it claims covered must be
// covered, at the face's own depth, and what it hides must lie wholly behind;
// and the walls' solid faces must be faces the walls really draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "context.h"
#include "current.h"
#include "drawing.h"
#include "frame.h"
#include "occlusion.h"

namespace castle_world {
namespace {

constexpr int kWidth = 160, kHeight = 90;

// From (0, 0, 0) looking down -z, as the castle's lens does.
glm::dmat4 clip_from_origin() {
    return glm::perspectiveRH_NO(glm::radians(45.0), double(kWidth) / kHeight, 1.0, 3000.0) *
           glm::lookAtRH(glm::dvec3(0), glm::dvec3(0, 0, -1), glm::dvec3(0, 1, 0));
}

occlusion::Face wall(double x0, double y0, double x1, double y1, double z) {
    return {glm::dvec3(x0, y0, z), glm::dvec3(x1, y0, z), glm::dvec3(x1, y1, z), glm::dvec3(x0, y1, z)};
}

struct Box {
    float min[3], max[3];
};

TEST(DepthMap, HidesOnlyWhatLiesWhollyBehindWhatCoversIt) {
    occlusion::DepthMap map;
    map.begin(clip_from_origin(), kWidth, kHeight);
    map.cover(wall(-20, -20, 20, 20, -100));  // the middle of the picture, a fifth of it across
    EXPECT_TRUE(map.hides({-20, -20, -300}, {20, 20, -200}));
    // Poking out beside it, reaching in front of it, or behind the eye.
    EXPECT_FALSE(map.hides({-20, -20, -300}, {200, 20, -200}));
    EXPECT_FALSE(map.hides({-20, -20, -300}, {20, 20, -99}));
    EXPECT_FALSE(map.hides({-20, -20, -300}, {20, 20, 5}));
    // Over the wall's edge, seen past it.
    EXPECT_FALSE(map.hides({30, -10, -150}, {40, 10, -140}));
    EXPECT_TRUE(map.hides({15, -10, -150}, {24, 10, -140}));
}

TEST(DepthMap, FacesSideBySideHideWhatLiesBehindTheirSeam) {
    occlusion::DepthMap map;
    map.begin(clip_from_origin(), kWidth, kHeight);
    map.cover(wall(-100, -100, 0, 100, -100));
    map.cover(wall(0, -100, 100, 100, -100));
    EXPECT_TRUE(map.hides({-20, -20, -300}, {20, 20, -200}));
    // A gap of a unit at 100, about a pixel there, is seen through.
    map.begin(clip_from_origin(), kWidth, kHeight);
    map.cover(wall(-100, -100, -0.5, 100, -100));
    map.cover(wall(0.5, -100, 100, 100, -100));
    EXPECT_FALSE(map.hides({-20, -20, -300}, {20, 20, -200}));
}

// A pixel centre's ray from the eye, in the scene.
glm::dvec3 ray(const glm::dmat4& clip, int x, int y) {
    const glm::dmat4 back = glm::inverse(clip);
    const glm::dvec4 far = back * glm::dvec4((x + 0.5) / kWidth * 2 - 1, (y + 0.5) / kHeight * 2 - 1, 1, 1);
    return glm::normalize(glm::dvec3(far) / far.w);
}

// Random faces, some of them cut by the near plane: every pixel the map
// claims has its centre's ray through the face, at the depth the map holds.
TEST(DepthMap, ClaimsOnlyPixelsTheFaceCoversAtItsDepth) {
    const glm::dmat4 clip = clip_from_origin();
    std::mt19937 random(29);
    std::uniform_real_distribution<double> across(-300, 300), deep(-600, 50);
    int claimed = 0;
    for (int n = 0; n < 40; ++n) {
        // A parallelogram, so that it is flat.
        const glm::dvec3 o(across(random), across(random), deep(random));
        const glm::dvec3 u(across(random) / 2, across(random) / 2, across(random) / 4);
        const glm::dvec3 v(across(random) / 2, across(random) / 2, across(random) / 4);
        const occlusion::Face face{o, o + u, o + u + v, o + v};
        occlusion::DepthMap map;
        map.begin(clip, kWidth, kHeight);
        map.cover(face);
        const glm::dvec3 normal = glm::cross(u, v);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (map.at(x, y) > 1)
                    continue;
                ++claimed;
                const glm::dvec3 d = ray(clip, x, y);
                const double along = glm::dot(o, normal) / glm::dot(d, normal);
                ASSERT_GT(along, 0) << n;
                const glm::dvec3 hit = d * along - o;
                // Its coordinates over u and v, each within 0 to 1.
                const double uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
                const double hu = glm::dot(hit, u), hv = glm::dot(hit, v), det = uu * vv - uv * uv;
                const double a = (hu * vv - hv * uv) / det, b = (hv * uu - hu * uv) / det;
                ASSERT_TRUE(a > 0 && a < 1 && b > 0 && b < 1) << n << " " << x << " " << y << " " << a << " " << b;
                const glm::dvec4 c = clip * glm::dvec4(d * along, 1);
                ASSERT_NEAR(map.at(x, y), c.z / c.w, 1e-9) << n;
            }
    }
    EXPECT_GT(claimed, 5000);  // the faces were in view
}

class SolidFaces : public Drawing {};

// Each occluder face must be tiled by quads its object draws: every block of
// 10 x 10 across it is the place of a drawn quad of that size in its plane.
TEST_F(SolidFaces, AreTiledByTheQuadsTheWallsDraw) {
    const auto key = [](const glm::dvec3& p) {
        return std::array<long, 3>{std::lround(p.x * 100), std::lround(p.y * 100), std::lround(p.z * 100)};
    };
    std::map<std::array<long, 3>, std::vector<glm::dvec3>> normals_at;  // by a quad's centre
    for (const Object& o : objects()) {
        if (!o.model->occluder)
            continue;
        glrec::recorder().clear_recording();
        draw_object(pen, o, State{});
        for (const glrec::Quad& q : quads()) {
            glm::dvec3 c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = {q.corners[k].scene.x, q.corners[k].scene.y, q.corners[k].scene.z};
            normals_at[key((c[0] + c[2]) / 2.0)].push_back(glm::normalize(glm::cross(c[1] - c[0], c[3] - c[0])));
        }
    }
    const std::vector<occlusion::Face>& faces = speedup::occluder_faces();
    ASSERT_GT(faces.size(), 300u);  // the ground, the walls, the gatehouse, the towers, the keep
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const occlusion::Face& face = faces[f];
        const glm::dvec3 along = face[1] - face[0], up = face[3] - face[0];
        const double width = glm::length(along), height = glm::length(up);
        ASSERT_GT(width * height, 0) << f;
        const glm::dvec3 normal = glm::normalize(glm::cross(along, up));
        // Blocks of 10, or the whole face across where it is narrower (the moat's banks).
        const double step_a = std::min(width, 10.0), step_b = std::min(height, 10.0);
        for (double a = step_a / 2; a < width; a += step_a)
            for (double b = step_b / 2; b < height; b += step_b) {
                const auto found = normals_at.find(key(face[0] + along * (a / width) + up * (b / height)));
                bool tiled = false;
                if (found != normals_at.end())
                    for (const glm::dvec3& n : found->second)
                        tiled = tiled || std::fabs(glm::dot(n, normal)) > 0.999;
                ASSERT_TRUE(tiled) << "face " << f << " at " << a << ", " << b;
            }
    }
}

class Triangles : public Drawing {};

// The desktop's benchmark reports what the fast path counts; the page, what
// its layer is sent. At every benchmark view the two must agree, and the
// page (fixed pieces as immediate vertices) must send what the desktop (from
// display lists) sends: it leaves out the same objects.
TEST_F(Triangles, PageSendsWhatTheDesktopsFastPathCounts) {
    ff::Context& layer = *ff::current();
    for (BenchmarkView view : kBenchmarkViews) {
        SCOPED_TRACE(benchmark_name(view));
        const State s = benchmark_state(view);
        std::size_t sent[2] = {};
        for (bool lists : {true, false}) {
            speedup::set_lists(lists);
            load_projection(s);
            const std::size_t before = layer.triangles_sent();
            draw_frame(s);
            glFinish();
            sent[lists] = layer.triangles_sent() - before;
            EXPECT_EQ(sent[lists], speedup::triangles_drawn()) << "lists " << lists;
        }
        speedup::set_lists(true);
        EXPECT_EQ(sent[false], sent[true]);
        EXPECT_GT(sent[false], 50000u);  // the view drew the castle
    }
}

}  // namespace
}  // namespace castle_world
