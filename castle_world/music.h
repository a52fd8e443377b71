#pragma once
// The background music: SDL_mixer on the desktop (music_sdl.cpp), the page's
// Web Audio in a browser (music_web.cpp). The build picks one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace castle_world {

// The music file, in the program's data folder.
constexpr const char* kMusicFile = "lord.mp3";

// Far above any real tune; a longer file (or an endless device) is refused
// rather than read until memory runs out.
constexpr std::size_t kMaxMusicBytes = std::size_t{64} << 20;

// The sound once decoded, as the device will play it: interleaved signed
// 16-bit samples, `channels` per frame at `rate` frames a second.
struct Sound {
    const int16_t* samples = nullptr;
    std::size_t count = 0;
    int channels = 0;
    int rate = 0;
};
using DecodedSound = std::function<void(const Sound&)>;

// The background music: one sound decoded whole into memory, looped without
// a gap at half volume.
class Music {
public:
    // Reads `file` (a regular file of at most kMaxMusicBytes, never blocking)
    // and starts the loop. On the desktop the file is decoded here, on the
    // default output device, and `decoded` is shown the result. A browser
    // decodes it later, out of the program's reach, and may start sound only
    // after the user's first key or click, so `decoded` is never called there.
    // On any failure prints one warning line on stderr naming the cause, and
    // stays silent.
    explicit Music(const char* file, const DecodedSound& decoded = nullptr);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    bool playing() const;

private:
    struct Playback;  // what the sound library holds for this music
    std::unique_ptr<Playback> playback_;
};

}  // namespace castle_world
