/*
 * Packs each call into a fixed record whose numbers go into one shared float array, and rebuilds a
 * Call from it by index. Texts, vertex counts and argument lists with a number no float holds go
 * into side maps keyed by that index.
 */
#include "kept_calls.h"

namespace ff {

void KeptCalls::add(const Call& call) {
    const std::size_t i = calls_.size();
    calls_.push_back({call.name, call.file, call.line, call.depth, std::uint32_t(args_.size()),
                      std::uint32_t(call.args.size())});
    for (const double v : call.args) {
        // One inexact number keeps the whole list in double, for example 0.1 but not 0.5. The
        // floats are still appended, so later calls' first_arg stays right.
        if (double(float(v)) != v) exact_[i] = call.args;
        args_.push_back(float(v));
    }
    if (!call.text.empty()) texts_[i] = call.text;
    if (call.vertices) vertices_[i] = call.vertices;
}

Call KeptCalls::at(std::size_t i) const {
    const Kept& k = calls_[i];
    Call c{k.name, {}, {}};
    const auto exact = exact_.find(i);
    if (exact != exact_.end())
        c.args = exact->second;
    else
        c.args.assign(args_.begin() + k.first_arg, args_.begin() + k.first_arg + k.arg_count);
    const auto text = texts_.find(i);
    if (text != texts_.end()) c.text = text->second;
    const auto vertices = vertices_.find(i);
    if (vertices != vertices_.end()) c.vertices = vertices->second;
    c.depth = k.depth;
    c.file = k.file;
    c.line = k.line;
    return c;
}

}  // namespace ff
