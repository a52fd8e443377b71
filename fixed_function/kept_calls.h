#pragma once
// A display list's calls as observers were told them while it compiled,
// kept to be told again at each replay. Compact, since a castle's lists hold
// near a million calls: a number that a float holds exactly is kept as one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "observer.h"

namespace ff {

class KeptCalls {
public:
    void add(const Call& call);
    std::size_t size() const { return calls_.size(); }
    Call at(std::size_t i) const;  // without the pointer it handed over, which is gone

private:
    struct Kept {
        const char* name;
        const char* file;
        std::int32_t line, depth;
        std::uint32_t first_arg, arg_count;  // in args_
    };
    std::vector<Kept> calls_;
    std::vector<float> args_;
    std::map<std::size_t, std::vector<double>> exact_;  // the calls with a number no float holds
    std::map<std::size_t, std::string> texts_;
    std::map<std::size_t, std::size_t> vertices_;  // the few calls that send vertices at once
};

}  // namespace ff
