#pragma once
// What both kinds of music share: reading the file and the one warning line.

#include <string>
#include <vector>

namespace castle_world {

// "castle_world: no music: <what>: <why>" on stderr.
void warn_no_music(const std::string& what, const std::string& why);

// The music file `path`, read the way the images are, so an odd file costs
// nothing; empty, after the warning, when it cannot be read.
std::vector<unsigned char> read_music_file(const std::string& path);

}  // namespace castle_world
