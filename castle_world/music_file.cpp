/*
 * Reads the music file with the size cap and, on any failure, prints one warning line and returns
 * no bytes.
 */
#include "music_file.h"

#include <cstdio>

#include "file_reader.h"
#include "music.h"

namespace castle_world {

void warn_no_music(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "castle_world: no music: %s: %s\n", what.c_str(), why.c_str());
}

std::vector<unsigned char> read_music_file(const std::string& path) {
    FileBytes tune = read_regular_file(path.c_str(), kMaxMusicBytes);
    if (tune.error.empty()) return std::move(tune.bytes);
    // The reader's "file too large" gets the cap added in MB: 64 << 20 shifted back by 20 shows as
    // 64.
    warn_no_music(path, tune.error == "file too large"
                            ? "file too large (more than " + std::to_string(kMaxMusicBytes >> 20) + " MB)"
                            : tune.error);
    return {};
}

}  // namespace castle_world
