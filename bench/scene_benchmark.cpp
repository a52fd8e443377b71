// Unpaced frames of each scene in a real OpenGL context, and the start-up
// work before the first frame. Needs an X server (Xvfb with llvmpipe here).
//
//   scene_benchmark [--no-memory-tuning] [benchmark options]
//
// --no-memory-tuning leaves glibc's malloc settings as they are, to measure
// what keep_freed_memory() buys.

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data_dir.h"
#include "memory_tuning.h"
#include "building_tour/shell.h"
#include "building_tour/textures.h"
#include "demos/bezier_lights.h"
#include "gymnast/estado.h"
#include "gymnast/shell.h"
#include "gymnast/texturas.h"
#include "snow_room/shell.h"
#include "castle_world/shell.h"
#include "castle_world/speedup.h"
#include "castle_world/textures.h"

namespace {

struct Scene {
    const char* program;  // its folder in the build tree holds its data
    int width, height;
    void (*init)();        // OpenGL state and data, as at start-up
    void (*reshape)(int, int);
    void (*frame)();       // one whole frame, ending in a buffer swap
    void (*load)();        // the start-up loading to time, or null
    void (*unload)();      // undoes load between timings
    const char* view = nullptr;  // which view of the program, when it has several
    bool counts_triangles = false;  // the castle's fast path counts what it draws
};

void unload_building_textures() { glDeleteTextures(building_tour::slot::count, building_tour::TextureArray); }
void unload_gymnast_textures() { glDeleteTextures(gymnast::slot::count, gymnast::texture_id); }

// The castle world from each benchmark view (state.h); gates closed, one
// step a frame; with fast false, without the speed-ups: each quad bound and
// sent, every object drawn.
template <std::size_t k, bool fast = true>
void castle_frame() {
    castle_world::show(castle_world::kBenchmarkViews[k]);
    castle_world::speedup::set_on(fast);
    castle_world::frame(1);
    castle_world::speedup::set_on(true);
}
void unload_castle_textures() { glDeleteTextures(castle_world::slot::count, castle_world::textureArray); }

// Each view fast, the start and inside the walls plain too, and inside the
// walls last with its start-up timing, which leaves the textures unloaded.
template <std::size_t... k>
void castle_views(std::vector<Scene>& out, std::index_sequence<k...>) {
    static const std::string names[] = {castle_world::benchmark_name(castle_world::kBenchmarkViews[k])...};
    static const std::string plain[] = {names[0] + "_plain", names[1] + "_plain"};
    const auto castle = [](void (*frame)(), const std::string& view, bool fast) {
        return Scene{"castle_world", castle_world::kWindowWidth, castle_world::kWindowHeight, castle_world::initScene,
                     castle_world::changeSize, frame, nullptr, nullptr, view.c_str(), fast};
    };
    ((k == 1 ? void() : out.push_back(castle(castle_frame<k>, names[k], true))), ...);
    out.push_back(castle(castle_frame<0, false>, plain[0], false));
    out.push_back(castle(castle_frame<1, false>, plain[1], false));
    out.push_back(castle(castle_frame<1>, names[1], true));
    out.back().load = castle_world::load_textures;
    out.back().unload = unload_castle_textures;
}

std::vector<Scene> scenes() {
    std::vector<Scene> out = {
    {"building_tour", building_tour::kWindowWidth, building_tour::kWindowHeight, building_tour::InitGL,
     building_tour::reshape, building_tour::render_scene, building_tour::load_textures, unload_building_textures},
    {"gymnast", gymnast::kLarguraJanela, gymnast::kAlturaJanela, gymnast::init, gymnast::reshape, gymnast::display,
     gymnast::carregaTexturas, unload_gymnast_textures},
    {"snow_room", snow_room::kWindowWidth, snow_room::kWindowHeight, snow_room::init, snow_room::myReshape,
     [] { snow_room::quadro(1); }, nullptr, nullptr},
    {"bezier_lights", kWindowSize, kWindowSize, init, reshape, display, nullptr, nullptr},
    };
    castle_views(out, std::make_index_sequence<std::size(castle_world::kBenchmarkViews)>{});
    return out;
}

// One window per program, made on first use; its context stays current while
// its scenes are measured (the views of one program share its textures and lists).
void open_window(const Scene& scene) {
    static std::map<std::string, int> windows;
    auto found = windows.find(scene.program);
    if (found != windows.end()) {
        glutSetWindow(found->second);
        return;
    }
    // One process measures every program: point it at each one's data in turn.
    const std::string folder = std::string(SCENES_BUILD_DIR) + "/" + scene.program;
    setenv(data_dir::variable_name(data_dir::this_program().program).c_str(), folder.c_str(), 1);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(scene.width, scene.height);
    glutInitWindowPosition(0, 0);
    windows[scene.program] = glutCreateWindow(scene.program);
    glutDisplayFunc([] {});
    for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // let the window map
    scene.init();
    scene.reshape(scene.width, scene.height);
}

long minor_page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_Frame(benchmark::State& state, const Scene* scene) {
    open_window(*scene);
    const long faults_before = minor_page_faults();
    for (auto _ : state) {
        scene->frame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (scene->counts_triangles)
        state.counters["triangles"] = double(castle_world::speedup::triangles_drawn());
    state.counters["faults/frame"] = benchmark::Counter(static_cast<double>(minor_page_faults() - faults_before),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_StartUp(benchmark::State& state, const Scene* scene) {
    open_window(*scene);
    for (auto _ : state) {
        scene->load();
        glFinish();
        state.PauseTiming();
        scene->unload();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    bool tune_memory = true;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-memory-tuning") == 0)
            tune_memory = false;
        else
            args.push_back(argv[i]);
    }
    if (tune_memory) keep_freed_memory();

    int glut_argc = 1;
    glutInit(&glut_argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);

    static const std::vector<Scene> all = scenes();
    for (const Scene& scene : all) {
        const std::string name = std::string(scene.program) + (scene.view ? std::string("/") + scene.view : "");
        benchmark::RegisterBenchmark((name + "/frame").c_str(), BM_Frame, &scene)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (scene.load)
            benchmark::RegisterBenchmark((name + "/start_up").c_str(), BM_StartUp, &scene)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }

    int bench_argc = static_cast<int>(args.size());
    benchmark::Initialize(&bench_argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(bench_argc, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
