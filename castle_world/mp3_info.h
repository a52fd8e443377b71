#pragma once
// What an MP3 file says about its own length: the info frame ("Xing" or
// "Info") that encoders put first, and LAME's extension of it, which records
// the silence the encoder added before and after the samples it was given.
// Without those numbers a loop would play that silence at every turn.
// Plain C++ on untrusted bytes: nothing here reads past the end.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace castle_world {

struct Mp3Info {
    int sample_rate = 0;        // frames a second
    int channels = 0;
    int samples_per_frame = 0;  // per channel: 1152 for MPEG-1, 576 for MPEG-2 and 2.5
    std::uint32_t frames = 0;   // audio frames, the info frame not counted
    int encoder_delay = 0;      // silent samples before the first one given to the encoder
    int padding = 0;            // and after the last one

    // The samples the encoder was given.
    std::uint64_t samples() const;
};

// The first frame's info header, found after any ID3v2 tags; nullopt when the
// file has none (or no frame count in it). Delay and padding stay 0 unless
// an encoder known to fill them in (LAME, FFmpeg) wrote them.
std::optional<Mp3Info> read_mp3_info(const unsigned char* bytes, std::size_t size);

// Decoders that keep every frame also put a delay of their own in front.
constexpr int kDecoderDelay = 529;

// Where the encoder's samples lie, in seconds, in the output of a decoder
// that keeps every frame: a loop between start and end joins the tune's end
// to its start. A decoder that drops the delay and padding itself returns
// `length` seconds, all of them the tune.
struct GaplessLoop {
    double length = 0;
    double start = 0;
    double end = 0;
};
GaplessLoop gapless_loop(const Mp3Info& info);

}  // namespace castle_world
