// Feeds arbitrary bytes to the MP3 info reader: it must never read past the
// end, and any answer it gives must describe a file that could exist, with
// the loop it implies lying inside the decoded samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "mp3_info.h"

namespace {

using castle_world::Mp3Info;

bool known_rate(int rate) {
    for (const int r : {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000})
        if (rate == r) return true;
    return false;
}

bool same(const Mp3Info& a, const Mp3Info& b) {
    return a.sample_rate == b.sample_rate && a.channels == b.channels && a.samples_per_frame == b.samples_per_frame &&
           a.frames == b.frames && a.encoder_delay == b.encoder_delay && a.padding == b.padding;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Mp3Info> info = castle_world::read_mp3_info(data, size);
    if (!info) return 0;
    // The same bytes, the same answer.
    const std::optional<Mp3Info> again = castle_world::read_mp3_info(data, size);
    if (!again || !same(*info, *again)) __builtin_trap();

    if (!known_rate(info->sample_rate)) __builtin_trap();
    if (info->channels != 1 && info->channels != 2) __builtin_trap();
    // MPEG-1's rates are the three highest; only its frames hold 1152 samples.
    if (info->samples_per_frame != (info->sample_rate >= 32000 ? 1152 : 576)) __builtin_trap();
    // Delay and padding are 12-bit fields, and within the frames' samples.
    if (info->encoder_delay < 0 || info->encoder_delay > 4095 || info->padding < 0 || info->padding > 4095)
        __builtin_trap();
    const std::uint64_t all = std::uint64_t{info->frames} * static_cast<std::uint64_t>(info->samples_per_frame);
    if (std::uint64_t(info->encoder_delay) + std::uint64_t(info->padding) > all) __builtin_trap();
    if (info->samples() != all - std::uint64_t(info->encoder_delay) - std::uint64_t(info->padding)) __builtin_trap();

    // The loop starts after the silence in front and ends before the padding.
    const castle_world::GaplessLoop loop = castle_world::gapless_loop(*info);
    const double rate = info->sample_rate;
    const double decoded = (static_cast<double>(all) + castle_world::kDecoderDelay) / rate;
    const double tick = 0.5 / rate;  // rounding, well under a sample
    if (!(loop.length >= 0) || !(loop.start >= castle_world::kDecoderDelay / rate - tick)) __builtin_trap();
    if (!(loop.end >= loop.start) || std::fabs(loop.end - loop.start - loop.length) > tick || loop.end > decoded + tick)
        __builtin_trap();
    return 0;
}
