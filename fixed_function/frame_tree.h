#pragma once
// One frame's calls as a tree, each with the file and line that made it and
// the state in force after it, and the frame's device work tagged by call:
// what the page's frame inspector shows. Attached for one frame, between
// start() and finish(); then it draws that frame again up to any call.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "frame_record.h"
#include "observer.h"

namespace ff {

class Context;
class Probe;

class FrameInspector : public CallObserver {
public:
    static constexpr std::size_t kNone = std::size_t(-1);

    struct Entry {
        const char* name;
        std::size_t first_arg, arg_count;  // in args()
        const char* file;  // its parent's, for a call made on a call's behalf
        int line;
        std::size_t parent;  // kNone at the top
        std::size_t end;     // one past its last descendant
        bool replayed;
        std::size_t state;      // in states: what was in force after it
        std::size_t triangles;  // drawn by it alone
        std::size_t vertices;   // sent by it alone
    };

    // What a learner asks of a moment in the frame.
    struct State {
        float modelview[16], projection[16];
        unsigned enabled;  // bits, in the order of enabled_names()
        unsigned texture, device_texture;
        float color[4];
        MaterialParams material[2];
        unsigned lights_on;  // bit i: GL_LIGHTi
        LightParams lights[kMaxLights];
    };
    static const std::vector<std::pair<unsigned, const char*>>& capabilities();

    struct Summary {
        std::size_t calls = 0, draws = 0, vertices = 0, triangles = 0, state_changes = 0, texture_binds = 0;
    };

    void start(Context& context, Probe& probe);
    void finish();
    bool started() const { return context_ != nullptr; }

    void called(const Call& call) override;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<double>& args() const { return args_; }  // every entry's, one after another
    const std::vector<State>& states() const { return states_; }
    const FrameRecord& record() const { return record_; }
    const DeviceState& state_before() const { return before_; }
    Summary summary() const;

    // The capture in columns, one value an entry, for a page to read
    // straight from memory: a castle's frame has near a million calls.
    struct Columns {
        std::vector<std::string> names, sources;  // each once
        std::vector<std::int32_t> name, source;   // indices into those; source -1 for none
        std::vector<std::int32_t> parent, end, state;  // parent -1 at the top
        std::vector<std::uint32_t> triangles;           // drawn by it and all under it
        std::vector<std::uint8_t> replayed;
        std::vector<std::uint32_t> first_arg;  // entry i's arguments are args[first_arg[i], first_arg[i + 1])
        std::vector<double> args;
    };
    Columns columns() const;
    // {summary, states, texts}: what the columns leave out, as JSON.
    std::string json() const;

    // The frame drawn again up to and including entry upto (its whole
    // subtree), the draws of the entries in highlight drawn over it in a
    // see-through colour, whatever hides them.
    void show(Backend& device, std::size_t upto, const std::vector<std::size_t>& highlight) const;
    // The frame drawn in one flat colour per draw, for pick().
    void draw_ids(Backend& device) const;
    // The entry whose draw left the id colour read back, kNone for the background.
    std::size_t pick(const unsigned char rgb[3]) const;

private:
    struct Open {
        std::size_t node;
        int child_level;
        const char* closes;  // the call that ends this group, or null
    };
    void snapshot();
    std::size_t drawer(std::size_t step) const;

    Context* context_ = nullptr;
    Probe* probe_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<double> args_;
    std::map<std::size_t, std::string> texts_;  // the few string arguments, by entry
    std::vector<int> levels_;
    std::vector<Open> open_;
    std::vector<State> states_;
    bool state_may_change_ = true;
    FrameRecord record_;
    DeviceState before_;
};

}  // namespace ff
