/*
 * Builds an inspectable picture of one frame from the calls made to a Context and the device steps
 * the probe records. start() attaches the inspector as an observer and begins a FrameRecord. Each
 * called() flushes pending drawing, stores the previous entry's state, adds an entry placed in a
 * tree by nesting depth and by glBegin/glEnd and glPushMatrix/glPopMatrix pairs, and tags later
 * device steps with it. finish() detaches, credits steps' triangles to entries and widens each
 * group's end over its descendants, after which the query methods export, redraw and pick.
 */
#include "frame_tree.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <glm/gtc/type_ptr.hpp>

#include "context.h"
#include "probe.h"

namespace ff {

namespace {

// Prefix match, so one name covers every suffix variant, e.g. "glVertex" matches glVertex3f and
// "glGet" matches glGetFloatv.
bool starts(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// Calls that set only what a vertex carries: the state after them is the state before.
bool vertex_only(const char* name) {
    return starts(name, "glVertex") || starts(name, "glNormal") || starts(name, "glTexCoord") ||
           starts(name, "glEvalCoord");
}

bool sends_vertex(const char* name) { return starts(name, "glVertex") || starts(name, "glEvalCoord"); }

// Calls that change no state: they draw, ask, or only group others.
bool changes_state(const char* name) {
    // glPushMatrix is listed but glPopMatrix is not, so a pop counts as a state change.
    static const char* const kept[] = {"glBegin", "glEnd", "glCallList", "glGet", "glIs", "glFlush", "glFinish",
                                       "glClear", "glutSolid", "glutWire", "gluSphere", "gluCylinder",
                                       "glutSwapBuffers", "glutGet", "glutPostRedisplay", "glPushMatrix",
                                       "glBeginQuery", "glEndQuery", "glGetQuery", "glColor"};
    if (vertex_only(name)) return false;
    for (const char* k : kept)
        if (starts(name, k)) return false;
    return true;
}

// Compared field by field; callers use it to skip reapplying a device state that has not changed.
bool same(const DeviceState& a, const DeviceState& b) {
    return a.depth_test == b.depth_test && a.cull == b.cull && a.blend == b.blend && a.depth_func == b.depth_func &&
           a.depth_mask == b.depth_mask && std::equal(a.color_mask, a.color_mask + 4, b.color_mask) &&
           a.cull_face == b.cull_face && a.front_face == b.front_face && a.blend_src == b.blend_src &&
           a.blend_dst == b.blend_dst && a.line_width == b.line_width &&
           std::equal(a.viewport, a.viewport + 4, b.viewport);
}

// Draws one step as recorded, or in one flat colour, unlit and untextured.
void replay(Backend& device, const DeviceStep& s, const float* flat = nullptr) {
    // A buffer step passes its recorded colour or texture coordinate only when the step owns one,
    // otherwise null.
    if (!flat) {
        if (s.buffer)
            device.draw_buffer(s.prim, s.buffer, s.count, s.params, s.own_color ? s.color : nullptr,
                               s.own_tex ? s.tex : nullptr);
        else
            device.draw(s.prim, s.vertices.data(), s.vertices.size(), s.indices.data(), s.indices.size(), s.params);
        return;
    }
    // The copy of the params keeps the recorded matrices but turns off lighting, lights, texturing
    // and colour material, so none of them alter the flat colour.
    DrawParams p = s.params;
    p.lighting = false;
    p.light_count = 0;
    p.texture = 0;
    p.color_material = ColorMaterialMode::off;
    if (s.buffer) {
        device.draw_buffer(s.prim, s.buffer, s.count, p, flat, nullptr);
        return;
    }
    // The colour is written into a copy, leaving the recorded step as it was.
    std::vector<Vertex> v = s.vertices;
    for (Vertex& x : v) std::copy(flat, flat + 4, x.color);
    device.draw(s.prim, v.data(), v.size(), s.indices.data(), s.indices.size(), p);
}

// Shortest text that reads back as the same number; a float's as a float.
void number(std::string& out, double v) {
    // JSON has no NaN or infinity, so those become null.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // A float's nine digits read back as the same float; a double's seventeen.
    const int n = std::snprintf(buf, sizeof buf, double(float(v)) == v ? "%.9g" : "%.17g", v);
    // n is the length snprintf reports; 32 bytes hold the longest %.17g text, such as a negative
    // number with a three-digit exponent.
    out.append(buf, std::size_t(n));
}

void numbers(std::string& out, const float* v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        number(out, v[i]);
    }
    out += ']';
}

// A further member of an object: its name, then its numbers.
void field(std::string& out, const char* name, const float* v, int n) {
    // Starts with a comma, so it must follow an earlier member of the same object.
    out += ",\"";
    out += name;
    out += "\":";
    numbers(out, v, n);
}

void text(std::string& out, const char* s) {
    out += '"';
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += '"';
}

}  // namespace

const std::vector<std::pair<unsigned, const char*>>& FrameInspector::capabilities() {
    // A capability's position here is its bit in State::enabled and its place in the JSON's
    // enabled list, so reordering changes both.
    static const std::vector<std::pair<unsigned, const char*>> caps = {
        {GL_LIGHTING, "GL_LIGHTING"},   {GL_DEPTH_TEST, "GL_DEPTH_TEST"},         {GL_CULL_FACE, "GL_CULL_FACE"},
        {GL_BLEND, "GL_BLEND"},         {GL_TEXTURE_2D, "GL_TEXTURE_2D"},         {GL_COLOR_MATERIAL, "GL_COLOR_MATERIAL"},
        {GL_NORMALIZE, "GL_NORMALIZE"}, {GL_AUTO_NORMAL, "GL_AUTO_NORMAL"},       {GL_MAP2_VERTEX_3, "GL_MAP2_VERTEX_3"},
        {GL_MAP2_NORMAL, "GL_MAP2_NORMAL"}, {GL_MAP2_TEXTURE_COORD_2, "GL_MAP2_TEXTURE_COORD_2"}};
    return caps;
}

void FrameInspector::start(Context& context, Probe& probe) {
    context.flush();  // what came before belongs to no call of this frame
    context_ = &context;
    probe_ = &probe;
    entries_.clear();
    args_.clear();
    texts_.clear();
    levels_.clear();
    open_.clear();
    states_.clear();
    record_ = {};
    // Device steps made before the first call are tagged kNone, and later passes skip them.
    record_.call = kNone;
    // True so the first snapshot builds a full state rather than reusing one.
    state_may_change_ = true;
    // The device state before the frame, the base for show() when no clear was recorded and for
    // draw_ids().
    before_ = probe.device_state();
    probe.start_record(record_);
    context.attach(*this);
}

void FrameInspector::finish() {
    if (!context_) return;
    // The last entry gets its pending drawing and its state here, as no later call would trigger
    // them.
    context_->flush();
    if (!entries_.empty()) snapshot();
    context_->detach(*this);
    probe_->stop_record();
    for (const DeviceStep& s : record_.steps) {
        if (s.clear || s.call == kNone) continue;
        Entry& e = entries_[s.call];
        // Triangles go only to the entry that was current when the step ran; columns() sums them
        // up the tree.
        e.triangles += s.triangles;
    }
    // Walking backwards is enough because a child always comes after its parent: with 0 over 1
    // over 2, entry 2's end reaches 1 before 1's reaches 0.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const std::size_t p = entries_[i].parent;
        if (p != kNone) entries_[p].end = std::max(entries_[p].end, entries_[i].end);
    }
    context_ = nullptr;
}

void FrameInspector::called(const Call& call) {
    // Each call's drawing reaches the device before the next call starts, so
    // that every draw belongs to one call.
    context_->flush();
    // Stores the state for the previous entry, which stays the last one until this call is pushed.
    if (!entries_.empty()) snapshot();
    // Nesting from Nested and from list replays adds up into one level.
    const int level = call.depth + call.list;
    while (!open_.empty() && open_.back().child_level > level) open_.pop_back();
    const int open_level = open_.empty() ? 0 : open_.back().child_level;
    // A call deeper than the previous entry makes that entry a group, e.g. a glutSolid call
    // followed by its own nested glBegin at one level deeper.
    if (!entries_.empty() && open_level < level && levels_.back() < level)
        open_.push_back({entries_.size() - 1, levels_.back() + 1, nullptr});
    const std::size_t parent = open_.empty() ? kNone : open_.back().node;
    const std::size_t index = entries_.size();
    const bool own_source = call.file != nullptr;
    if (!call.text.empty()) texts_[index] = call.text;
    // Without its own source, an entry takes its parent's file and line, so a nested call points
    // at the program line that caused it. end starts at index + 1, an entry covering only itself.
    // A vertex-sending call counts one vertex; any other reports its own count.
    entries_.push_back({call.name, args_.size(), call.args.size(),
                        own_source ? call.file : parent != kNone ? entries_[parent].file : nullptr,
                        own_source ? call.line : parent != kNone ? entries_[parent].line : 0, parent, index + 1,
                        call.replayed, 0, 0, sends_vertex(call.name) ? 1u : call.vertices});
    args_.insert(args_.end(), call.args.begin(), call.args.end());
    levels_.push_back(level);
    // Every device step until the next call is tagged with this entry.
    record_.call = index;
    // The parent was chosen before this pop, so the closing glEnd or glPopMatrix stays a child of
    // its opener.
    if (!open_.empty() && open_.back().closes && open_.back().child_level == level &&
        !std::strcmp(open_.back().closes, call.name))
        open_.pop_back();
    else if (!std::strcmp(call.name, "glBegin"))
        open_.push_back({index, level, "glEnd"});
    else if (!std::strcmp(call.name, "glPushMatrix"))
        open_.push_back({index, level, "glPopMatrix"});
    // After a vertex-only call the next snapshot reuses the last state instead of reading the
    // context.
    state_may_change_ = !vertex_only(call.name);
}

void FrameInspector::snapshot() {
    Entry& last = entries_.back();
    // State cannot have moved since the last snapshot, so the entry shares the latest stored
    // state.
    if (!state_may_change_ && !states_.empty()) {
        last.state = states_.size() - 1;
        return;
    }
    State s;
    // Zeroing also clears padding and unused light slots, so memcmp sees only values that were
    // set.
    std::memset(&s, 0, sizeof s);  // compared byte for byte below
    const Context& c = *context_;
    std::copy_n(glm::value_ptr(c.modelview()), 16, s.modelview);
    std::copy_n(glm::value_ptr(c.projection()), 16, s.projection);
    const auto& caps = capabilities();
    for (std::size_t i = 0; i < caps.size(); ++i)
        if (c.is_enabled(caps[i].first)) s.enabled |= 1u << i;
    s.texture = c.bound_texture();
    s.device_texture = c.bound_device_texture();
    std::copy_n(c.current_color(), 4, s.color);
    s.material[0] = c.material_params(0);
    s.material[1] = c.material_params(1);
    for (int i = 0; i < kMaxLights; ++i)
        if (c.is_enabled(GL_LIGHT0 + unsigned(i))) {
            s.lights_on |= 1u << i;
            s.lights[i] = c.light_params(i);
        }
    // Only consecutive duplicates are merged: a state equal to an older, non-latest one is stored
    // again.
    if (states_.empty() || std::memcmp(&s, &states_.back(), sizeof s) != 0) states_.push_back(s);
    last.state = states_.size() - 1;
}

FrameInspector::Summary FrameInspector::summary() const {
    Summary s;
    s.calls = entries_.size();
    for (const Entry& e : entries_) {
        s.vertices += e.vertices;
        s.triangles += e.triangles;
        // Counted by name over every entry, nested calls and list replays included.
        if (changes_state(e.name)) ++s.state_changes;
        if (!std::strcmp(e.name, "glBindTexture")) ++s.texture_binds;
    }
    // Every recorded non-clear step counts as a draw, whichever entry it is tagged with.
    for (const DeviceStep& st : record_.steps) s.draws += st.clear ? 0 : 1;
    return s;
}

std::size_t FrameInspector::drawer(std::size_t step) const {
    const std::size_t e = record_.steps[step].call;
    if (e == kNone) return kNone;
    // A primitive is sent at its glEnd; it is the glBegin's group that drew it.
    if (!std::strcmp(entries_[e].name, "glEnd") && entries_[e].parent != kNone) return entries_[e].parent;
    return e;
}

FrameInspector::Columns FrameInspector::columns() const {
    Columns c;
    const std::size_t n = entries_.size();
    c.name.resize(n);
    c.source.resize(n);
    c.parent.resize(n);
    c.end.resize(n);
    c.state.resize(n);
    c.triangles.assign(n, 0);
    c.replayed.resize(n);
    c.first_arg.resize(n + 1);
    c.args = args_;
    std::map<std::string, std::int32_t> names;
    // Pointer lookup avoids comparing strings in the common case; names then merges equal texts
    // from different literals.
    std::map<const char*, std::int32_t> name_at;  // a name's literal is mostly one and the same
    std::map<std::pair<const char*, int>, std::int32_t> sources;
    std::map<std::string, std::int32_t> source_texts;  // a header's calls come from several files' copies of its name
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        auto at = name_at.find(e.name);
        if (at == name_at.end()) {
            auto name = names.try_emplace(e.name, std::int32_t(c.names.size()));
            if (name.second) c.names.push_back(e.name);
            at = name_at.emplace(e.name, name.first->second).first;
        }
        c.name[i] = at->second;
        c.source[i] = -1;
        if (e.file && i && e.file == entries_[i - 1].file && e.line == entries_[i - 1].line) {
            c.source[i] = c.source[i - 1];  // a run of calls from one line, as a primitive's vertices
        } else if (e.file) {
            auto known = sources.find({e.file, e.line});
            if (known == sources.end()) {
                std::string text = std::string(e.file) + ":" + std::to_string(e.line);
                auto id = source_texts.try_emplace(text, std::int32_t(c.sources.size()));
                if (id.second) c.sources.push_back(text);
                known = sources.emplace(std::make_pair(e.file, e.line), id.first->second).first;
            }
            c.source[i] = known->second;
        }
        // -1 marks a root.
        c.parent[i] = e.parent == kNone ? -1 : std::int32_t(e.parent);
        c.end[i] = std::int32_t(e.end);
        c.state[i] = std::int32_t(e.state);
        c.replayed[i] = e.replayed;
        c.first_arg[i] = std::uint32_t(e.first_arg);
    }
    // One more offset than entries, so entry i's arguments are args[first_arg[i]] up to
    // args[first_arg[i+1]].
    c.first_arg[n] = std::uint32_t(args_.size());
    // Children follow parents, so a child's total is complete before it is added upward: 5
    // triangles on entry 2 under 1 under 0 reach both 1 and 0.
    for (std::size_t i = n; i-- > 0;) {
        c.triangles[i] += std::uint32_t(entries_[i].triangles);
        if (entries_[i].parent != kNone) c.triangles[entries_[i].parent] += c.triangles[i];
    }
    return c;
}

std::string FrameInspector::json() const {
    std::string out;
    const Summary s = summary();
    // Only the summary, texts and states go into the JSON; the entries themselves are read through
    // columns().
    out += "{\"summary\":{\"calls\":" + std::to_string(s.calls) + ",\"draws\":" + std::to_string(s.draws) +
           ",\"vertices\":" + std::to_string(s.vertices) + ",\"triangles\":" + std::to_string(s.triangles) +
           ",\"stateChanges\":" + std::to_string(s.state_changes) +
           ",\"textureBinds\":" + std::to_string(s.texture_binds) + "},\"texts\":{";
    bool first_text = true;
    for (const auto& [i, t] : texts_) {
        if (!first_text) out += ',';
        first_text = false;
        // Texts are keyed by entry index.
        out += '"' + std::to_string(i) + "\":";
        text(out, t.c_str());
    }
    out += "},\"states\":[";
    const auto& caps = capabilities();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const State& st = states_[i];
        if (i) out += ',';
        out += "{\"modelview\":";
        numbers(out, st.modelview, 16);
        out += ",\"projection\":";
        numbers(out, st.projection, 16);
        out += ",\"enabled\":[";
        bool first = true;
        for (std::size_t k = 0; k < caps.size(); ++k)
            if (st.enabled & (1u << k)) {
                if (!first) out += ',';
                first = false;
                text(out, caps[k].second);
            }
        // Lights follow the capabilities in the enabled list, named GL_LIGHT0 onward.
        for (int k = 0; k < kMaxLights; ++k)
            if (st.lights_on & (1u << k)) {
                if (!first) out += ',';
                first = false;
                out += "\"GL_LIGHT" + std::to_string(k) + "\"";
            }
        out += "],\"texture\":" + std::to_string(st.texture) +
               ",\"deviceTexture\":" + std::to_string(st.device_texture) + ",\"color\":";
        numbers(out, st.color, 4);
        out += ",\"material\":[";
        for (int f = 0; f < 2; ++f) {
            const MaterialParams& m = st.material[f];
            out += f ? ",{\"ambient\":" : "{\"ambient\":";
            numbers(out, m.ambient, 4);
            field(out, "diffuse", m.diffuse, 4);
            field(out, "specular", m.specular, 4);
            field(out, "emission", m.emission, 4);
            out += ",\"shininess\":";
            number(out, m.shininess);
            out += '}';
        }
        out += "],\"lights\":[";
        first = true;
        for (int k = 0; k < kMaxLights; ++k) {
            // Only enabled lights are written, each with its number, since snapshot() copies no
            // others.
            if (!(st.lights_on & (1u << k))) continue;
            const LightParams& l = st.lights[k];
            if (!first) out += ',';
            first = false;
            out += "{\"light\":" + std::to_string(k) + ",\"position\":";
            numbers(out, l.position, 4);
            field(out, "ambient", l.ambient, 4);
            field(out, "diffuse", l.diffuse, 4);
            field(out, "specular", l.specular, 4);
            field(out, "spotDirection", l.spot_direction, 3);
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

void FrameInspector::show(Backend& device, std::size_t upto, const std::vector<std::size_t>& highlight) const {
    // Everything up to the end of upto's subtree is drawn, steps tagged with earlier calls
    // included; an upto past the entries draws the whole frame.
    const std::size_t last = upto < entries_.size() ? entries_[upto].end - 1 : entries_.size();
    // The clear colour first: before the frame's first clear the picture is
    // whatever the page showed, which nothing can draw again.
    DeviceState applied = before_;
    const auto first_clear = std::find_if(record_.steps.begin(), record_.steps.end(),
                                          [](const DeviceStep& s) { return s.clear; });
    if (first_clear != record_.steps.end()) {
        applied = first_clear->state;
        // All writes are forced on so this clear sets every pixel and the whole depth buffer, to
        // the first clear's colour and depth 1.
        applied.color_mask[0] = applied.color_mask[1] = applied.color_mask[2] = applied.color_mask[3] = true;
        applied.depth_mask = true;
        applied.apply(device);
        device.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, first_clear->clear_color, 1);
    } else {
        applied.apply(device);
    }
    for (const DeviceStep& s : record_.steps) {
        if (s.call == kNone || s.call > last) continue;
        // The device state is set only when it differs from the one applied.
        if (!same(s.state, applied)) {
            applied = s.state;
            applied.apply(device);
        }
        if (s.clear)
            device.clear(s.mask, s.clear_color, s.clear_depth);
        else
            replay(device, s);
    }
    // What the chosen entries drew, over everything, half see-through.
    static constexpr float kHighlight[4] = {1.0f, 0.1f, 0.9f, 0.6f};
    for (const DeviceStep& s : record_.steps) {
        if (s.clear || s.call == kNone) continue;
        const bool chosen = std::any_of(highlight.begin(), highlight.end(), [&](std::size_t h) {
            // A step is chosen when its tag lies in a highlighted entry's subtree, from h up to
            // but not including its end.
            return h < entries_.size() && s.call >= h && s.call < entries_[h].end;
        });
        if (!chosen) continue;
        DeviceState over = s.state;
        // Depth test and depth writes are off and blending uses source alpha, so the highlight
        // shows over everything at alpha 0.6 and leaves depth unchanged.
        over.depth_test = false;
        over.depth_mask = false;
        over.blend = true;
        over.blend_src = GL_SRC_ALPHA;
        over.blend_dst = GL_ONE_MINUS_SRC_ALPHA;
        over.color_mask[0] = over.color_mask[1] = over.color_mask[2] = over.color_mask[3] = true;
        over.apply(device);
        applied = over;
        replay(device, s, kHighlight);
    }
    device.present();
}

void FrameInspector::draw_ids(Backend& device) const {
    DeviceState applied = before_;
    // Blending is off here and for each step below, so each id colour is written exactly.
    applied.blend = false;
    applied.depth_mask = true;
    applied.apply(device);
    static constexpr float kBackground[4] = {0, 0, 0, 1};
    device.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, kBackground, 1);
    for (std::size_t i = 0; i < record_.steps.size(); ++i) {
        const DeviceStep& s = record_.steps[i];
        if (s.clear || s.call == kNone) continue;
        DeviceState st = s.state;
        st.blend = false;
        if (!same(st, applied)) {
            applied = st;
            applied.apply(device);
        }
        // Step i as the colour i + 1, 0 the background.
        const std::size_t id = i + 1;
        // The id is split into bytes, low byte in red: step 299 gives id 300, red 44/255, green
        // 1/255, blue 0. Ids above 2^24 - 1 would repeat colours.
        const float flat[4] = {float(id & 0xff) / 255, float((id >> 8) & 0xff) / 255,
                               float((id >> 16) & 0xff) / 255, 1};
        replay(device, s, flat);
    }
    device.present();
}

std::size_t FrameInspector::pick(const unsigned char rgb[3]) const {
    // The inverse of the colour in draw_ids(); 0 is the background and ids past the step count
    // match no step.
    const std::size_t id = std::size_t(rgb[0]) | std::size_t(rgb[1]) << 8 | std::size_t(rgb[2]) << 16;
    if (id == 0 || id > record_.steps.size()) return kNone;
    return drawer(id - 1);
}

}  // namespace ff
