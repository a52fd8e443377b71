// castle_world in a real window: title, size, the start view, keys, exit
// status; and the fast drawing path against the plain one, pixel for pixel,
// in a real context of the same X server.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "castle_world/shell.h"
#include "frame.h"
#include "harness.h"
#include "music.h"
#include "scene.h"
#include "speedup.h"
#include "textures.h"

namespace {

namespace fs = std::filesystem;
using e2e::App;
using e2e::Image;
using namespace std::chrono_literals;

constexpr const char* kTitle = "Zadizur";
constexpr double kSameView = 0.5;
constexpr double kOtherView = 3.0;

// The music plays on SDL's silent driver, so a missing or refused tune shows
// as a warning on stderr even without a sound card.
class CastleWindow : public e2e::ProgramWindow {
protected:
    CastleWindow() : ProgramWindow("castle_world", kTitle, {"SDL_AUDIODRIVER=dummy"}) {}
};

// The lowered drawbridge lies over the moat in front of the gate: wood,
// where the start picture shows grass, in the rows just above its front edge.
bool bridge_down(const Image& shot) {
    int wood = 0, all = 0;
    for (int y = 288; y < 300; ++y)
        for (int x = 20; x < 300; ++x, ++all) {
            const e2e::Color c = shot.at(x, y);
            wood += c.r > c.g + 15 && c.r > c.b + 15;
        }
    return wood > all * 6 / 10;
}

TEST_F(CastleWindow, TitledWindowOf640x360At100) {
    EXPECT_EQ(app.title(), kTitle);
    const e2e::Geometry g = app.geometry();
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 360);
    EXPECT_EQ(start.width, 640);
    EXPECT_EQ(app.err(), "") << "every image and the music found, from a folder of no concern to it";
}

TEST_F(CastleWindow, FirstFrameFacesTheGatehouseOverTheGrass) {
    e2e::save_screenshot(start, "castle_world_start.png");
    EXPECT_GT(start.distinct_colors(), 200);  // textured walls, not one sky colour
    const e2e::Color grass = start.mean(0, 300, 640, 360);
    EXPECT_GT(grass.g, grass.r + 20);
    EXPECT_GT(grass.g, grass.b + 20);
    const e2e::Color wall = start.mean(0, 0, 640, 150);
    EXPECT_LT(std::abs(wall.r - wall.b), 40);  // grey stone, not blue sky
}

TEST_F(CastleWindow, HoldingWWalksTowardTheGate) {
    app.key_down("w");
    const Image walked = app.screenshot_until([&](const Image& shot) { return shot.mean_difference(start) > kOtherView; });
    app.key_up("w");
    EXPECT_GT(walked.mean_difference(start), kOtherView);
}

TEST_F(CastleWindow, PageDownLowersTheDrawbridgeOverTheFollowingFrames) {
    EXPECT_LT(app.screenshot().mean_difference(start), kSameView);  // nothing moves by itself here
    ASSERT_FALSE(bridge_down(start));
    app.key("Next");
    // One step a frame: pictures of the bridge on its way come before the one of it down.
    bool seen_on_its_way = false;
    const Image lowered = app.screenshot_until([&](const Image& shot) {
        const bool down = bridge_down(shot);
        seen_on_its_way = seen_on_its_way || (!down && shot.mean_difference(start) > kOtherView);
        return down;
    });
    EXPECT_TRUE(bridge_down(lowered));
    EXPECT_TRUE(seen_on_its_way);
    e2e::save_screenshot(lowered, "castle_world_bridge.png");
}

TEST_F(CastleWindow, EscEndsOnReleaseWithStatusZero) {
    // Keys are taken in order: once the walk that follows it shows, the
    // program has seen Esc go down, and must still be running.
    app.key_down("Escape");
    app.key_down("w");
    app.screenshot_until([&](const Image& shot) { return shot.mean_difference(start) > kOtherView; });
    EXPECT_TRUE(app.running());
    app.key_up("w");
    app.key_up("Escape");
    EXPECT_EQ(app.wait_exit(), 0);
}

TEST(CastleStartUp, MissingImageEndsWithStatusOneNamingIt) {
    e2e::DataCopy data("castle_world");
    fs::remove(data.path("mountain.bmp"));
    App app("castle_world", {}, "", {data.variable()});
    EXPECT_EQ(app.wait_exit(), 1);
    EXPECT_NE(app.err().find(data.path("mountain.bmp")), std::string::npos) << app.err();
    EXPECT_EQ(app.err().find("music"), std::string::npos) << app.err();  // no sound was opened
}

// A named pipe in place of the tune once hung start-up in a black window: now
// one warning, and the scene runs.
TEST(CastleStartUp, TuneThatIsAPipeGivesOneWarningAndTheSceneRuns) {
    e2e::DataCopy data("castle_world");
    const std::string tune = data.path(castle_world::kMusicFile);
    fs::remove(tune);
    ASSERT_EQ(mkfifo(tune.c_str(), 0600), 0);

    App app("castle_world", {}, "", {data.variable(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_FALSE(app.wait_for_window(kTitle).empty()) << app.err();
    EXPECT_GT(app.first_picture().distinct_colors(), 200);
    EXPECT_EQ(app.err(), "castle_world: no music: " + tune + ": not a regular file\n");
    app.key("Escape");
    EXPECT_EQ(app.wait_exit(), 0);
}

// With no sound device, the sound library's own lines stay off the terminal:
// the one warning says what went wrong. No machine has a sound card 99.
TEST(CastleStartUp, NoSoundDeviceGivesOneWarningLineAndTheSceneRuns) {
    App app("castle_world", {}, "", {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99"});
    ASSERT_FALSE(app.wait_for_window(kTitle).empty()) << app.err();
    EXPECT_GT(app.first_picture().distinct_colors(), 200);
    const std::string err = app.err();
    EXPECT_EQ(err.rfind("castle_world: no music: cannot open the audio device: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    app.key("Escape");
    EXPECT_EQ(app.wait_exit(), 0);
}

// --- the fast path against the plain one -----------------------------------------

class SamePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("DISPLAY", e2e::display().c_str(), 1);
        ASSERT_EQ(chdir(e2e::program_dir("castle_world").c_str()), 0);
        int argc = 1;
        char name[] = "castle_world_e2e";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(castle_world::kWindowWidth, castle_world::kWindowHeight);
        glutCreateWindow("castle_world identity");
        glutDisplayFunc([] {});
        for (int i = 0; i < 10; ++i) glutMainLoopEvent();
        castle_world::initScene();
    }

    static std::vector<unsigned char> picture(const castle_world::State& s, bool fast) {
        castle_world::speedup::set_on(fast);
        castle_world::load_projection(s);
        castle_world::draw_frame(s);
        castle_world::speedup::set_on(true);
        glFinish();
        std::vector<unsigned char> pixels(std::size_t(s.width) * s.height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, s.width, s.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static void expect_same_picture(const castle_world::State& s) {
        const std::vector<unsigned char> plain = picture(s, false);
        const std::vector<unsigned char> fast = picture(s, true);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != fast[i];
        EXPECT_EQ(differing, 0u);
        // A picture with something in it, not two equally empty frames.
        std::size_t lit = 0;
        for (unsigned char c : plain) lit += c > 8;
        EXPECT_GT(lit, plain.size() / 2);
    }
};

castle_world::State place(float x, float y, float z, float heading, float pitch) {
    castle_world::State s;
    s.posX = x;
    s.posY = y;
    s.posZ = z;
    s.angle = heading;
    orientMe(s, heading);
    s.angle2 = pitch;
    Look(s, pitch);
    return s;
}

TEST_F(SamePicture, FastPathDrawsThePlainPicturePixelForPixel) {
    const float pi = float(M_PI);
    std::vector<castle_world::State> places = {
        castle_world::State{},
        place(850, 20, 600, pi, 0),           // inside the walls, toward the keep
        place(850, 20, 600, pi / 2, 0),       // toward the side wall
        place(800, 400, -300, pi, -0.6f),     // high above the front, looking down
        place(200, 20, 1300, 2.4f, 0.3f),     // a rear corner, looking up
        place(1000, 20, 900, -0.5f, -0.2f),   // among the houses, toward the fountain
    };
    castle_world::State open = place(850, 30, 120, pi, 0.1f);
    open.porta_castelo = 75;
    open.porta_castelo2 = 30;
    open.portao_madeira = 60;
    open.porta_grade = 45;
    open.mov_ceu = 37;
    open.iluminacao = 1;
    places.push_back(open);
    castle_world::State crouched = place(900, 20, 960, pi + 0.3f, 0);
    crouched.agachar = -30;
    places.push_back(crouched);

    for (castle_world::BenchmarkView view : castle_world::kBenchmarkViews)
        places.push_back(castle_world::benchmark_state(view));
    for (std::size_t k = 0; k < places.size(); ++k) {
        SCOPED_TRACE(k);
        expect_same_picture(places[k]);
    }
}

// Through the gate as it opens, every gate counter moving, up to the keep.
TEST_F(SamePicture, FastPathDrawsThePlainPictureAlongAWalkThroughTheGate) {
    constexpr int kSteps = 30;
    for (int k = 0; k <= kSteps; ++k) {
        castle_world::State s = place(845, 20, -100 + 30.0f * k, float(M_PI) + 0.02f * float(k % 5 - 2), 0);
        const int gates = std::min(4 * k, castle_world::kDoorOpen);
        s.porta_castelo = gates;
        s.porta_castelo2 = std::min(gates, castle_world::kBarTravel);
        s.portao_madeira = std::min(gates, castle_world::kBridgeDown);
        s.porta_grade = std::min(gates, castle_world::kPortcullisUp);
        SCOPED_TRACE(s.posZ);
        expect_same_picture(s);
    }
}

// The view test and the boxes decide what is drawn from matrices made on the
// CPU: they must be the driver's own, to far under the boxes' margin of 1.
glm::dmat4 gl_matrix(GLenum which) {
    GLfloat m[16];
    glGetFloatv(which, m);
    return glm::dmat4(glm::make_mat4(m));
}

// Each column within a hundred-thousandth of its largest entry: float's
// rounding, not a wrong sign, axis or depth range.
void expect_same_matrix(const glm::dmat4& cpu, const glm::dmat4& gl) {
    for (int c = 0; c < 4; ++c) {
        double largest = 1;
        for (int r = 0; r < 4; ++r) largest = std::max(largest, std::fabs(gl[c][r]));
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cpu[c][r], gl[c][r], 1e-5 * largest) << c << " " << r;
    }
}

TEST_F(SamePicture, TheViewVolumeIsTheProjectionAndCameraOpenGLLoads) {
    castle_world::State wide = place(200, 20, 1300, 2.4f, 0.3f);
    castle_world::resize(wide, 1000, 300);
    for (const castle_world::State& s : {castle_world::State{}, wide, place(800, 400, -300, float(M_PI), -0.6f)}) {
        castle_world::load_projection(s);
        expect_same_matrix(castle_world::speedup::view_volume(s, castle_world::camera_view(s)),
                           gl_matrix(GL_PROJECTION_MATRIX) * gl_matrix(GL_MODELVIEW_MATRIX));
    }
    castle_world::load_projection(castle_world::State{});
}

// At its cube, the box of the cube under the matrix OpenGL has built.
class CubeProbe : public castle_world::Pen {
public:
    void cube(double side) override {
        const glm::dmat4 m = gl_matrix(GL_MODELVIEW_MATRIX);
        for (int corner = 0; corner < 8; ++corner) {
            const double h = side / 2;
            const glm::dvec4 p = m * glm::dvec4(corner & 1 ? h : -h, corner & 2 ? h : -h, corner & 4 ? h : -h, 1);
            for (int a = 0; a < 3; ++a) {
                box.min[a] = std::min(box.min[a], float(p[a]));
                box.max[a] = std::max(box.max[a], float(p[a]));
            }
        }
    }
    castle_world::speedup::Box box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
};

TEST_F(SamePicture, TheMeasuringPenFollowsOpenGLsMatrixSteps) {
    // Every object's placement, then turns about each axis and one not of
    // unit length, and a scale, as the gates' pieces make them.
    auto steps = [](castle_world::Pen& pen, const castle_world::Object& o) {
        castle_world::place(pen, o);
        pen.translate(20, 10, 10);
        pen.rotate(16.0f * 37, 0, 0, 1);
        pen.rotate(-27.5f, 1, 0, 0);
        pen.rotate(33, 1, 2, 3);
        pen.scale(0.1f, 4.6f, 0.7f);
        pen.cube(10);
        pen.pop();
    };
    glMatrixMode(GL_MODELVIEW);
    for (const castle_world::Object& o : castle_world::objects()) {
        SCOPED_TRACE(o.model->name);
        glLoadIdentity();
        CubeProbe gl;
        steps(gl, o);
        const castle_world::speedup::Box cpu = castle_world::speedup::measure([&](castle_world::Pen& pen) { steps(pen, o); });
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(cpu.min[a], gl.box.min[a], 5e-3) << a;
            EXPECT_NEAR(cpu.max[a], gl.box.max[a], 5e-3) << a;
        }
    }
}

}  // namespace
