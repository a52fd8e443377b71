#include "mp3_info.h"

#include <cstring>

namespace castle_world {

namespace {

// A cursor that answers "is there room for n more bytes" before every read.
struct Bytes {
    const unsigned char* data;
    std::size_t size;

    bool has(std::size_t at, std::size_t n) const { return at <= size && size - at >= n; }
    bool starts(std::size_t at, const char* text) const {
        const std::size_t n = std::strlen(text);
        return has(at, n) && std::memcmp(data + at, text, n) == 0;
    }
    std::uint32_t u32(std::size_t at) const {
        return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 | std::uint32_t{data[at + 2]} << 8 |
               data[at + 3];
    }
};

constexpr std::size_t kId3HeaderSize = 10;

// Past the ID3v2 tags at the front (there may be more than one).
std::size_t skip_id3v2(const Bytes& file) {
    std::size_t at = 0;
    while (file.starts(at, "ID3") && file.has(at, kId3HeaderSize)) {
        const unsigned char* tag = file.data + at;
        // Sizes are "synchsafe": seven bits a byte, the top bit always clear.
        if (tag[3] == 0xFF || tag[4] == 0xFF || ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) != 0) break;
        const std::size_t body = std::size_t{tag[6]} << 21 | std::size_t{tag[7]} << 14 | std::size_t{tag[8]} << 7 | tag[9];
        const bool footer = (tag[5] & 0x10) != 0;
        const std::size_t whole = kId3HeaderSize + body + (footer ? kId3HeaderSize : 0);
        if (!file.has(at, whole)) return file.size;
        at += whole;
    }
    return at;
}

struct FrameHeader {
    bool mpeg1 = false;
    int sample_rate = 0;
    int channels = 0;
};

// A Layer III frame header at `at`, or nothing.
std::optional<FrameHeader> layer3_header(const Bytes& file, std::size_t at) {
    if (!file.has(at, 4)) return std::nullopt;
    const unsigned char* h = file.data + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    const int layer = (h[1] >> 1) & 3;    // 1 is Layer III
    const int bitrate = h[2] >> 4;
    const int rate_index = (h[2] >> 2) & 3;
    if (version == 1 || layer != 1 || bitrate == 15 || rate_index == 3) return std::nullopt;
    constexpr int kRates[3] = {44100, 48000, 32000};
    FrameHeader header;
    header.mpeg1 = version == 3;
    header.sample_rate = kRates[rate_index] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    header.channels = (h[3] >> 6) == 3 ? 1 : 2;
    return header;
}

// The info header sits in the first frame's audio data, after its side information.
std::size_t info_offset(const FrameHeader& header) {
    constexpr std::size_t kHeaderSize = 4;
    if (header.mpeg1) return kHeaderSize + (header.channels == 1 ? 17 : 32);
    return kHeaderSize + (header.channels == 1 ? 9 : 17);
}

enum InfoFlags : std::uint32_t { kFrameCount = 1, kByteCount = 2, kSeekTable = 4, kQuality = 8 };
constexpr std::size_t kSeekTableSize = 100;
// In LAME's extension: a 9-byte encoder name, then version, filter, peak,
// two gains, flags and bit rate, then delay and padding, 12 bits each.
constexpr std::size_t kDelayAt = 21;

}  // namespace

std::uint64_t Mp3Info::samples() const {
    const std::uint64_t all = std::uint64_t{frames} * static_cast<std::uint64_t>(samples_per_frame);
    const std::uint64_t added = static_cast<std::uint64_t>(encoder_delay) + static_cast<std::uint64_t>(padding);
    return all > added ? all - added : 0;
}

std::optional<Mp3Info> read_mp3_info(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr) return std::nullopt;
    const Bytes file{bytes, size};
    // The first frame: decoders skip whatever is not one, and so does this.
    std::size_t frame = skip_id3v2(file);
    std::optional<FrameHeader> header;
    for (; file.has(frame, 4); ++frame)
        if ((header = layer3_header(file, frame))) break;
    if (!header) return std::nullopt;

    std::size_t at = frame + info_offset(*header);
    if (!(file.starts(at, "Xing") || file.starts(at, "Info")) || !file.has(at, 8)) return std::nullopt;
    const std::uint32_t flags = file.u32(at + 4);
    at += 8;
    if ((flags & kFrameCount) == 0 || !file.has(at, 4)) return std::nullopt;

    Mp3Info info;
    info.sample_rate = header->sample_rate;
    info.channels = header->channels;
    info.samples_per_frame = header->mpeg1 ? 1152 : 576;
    info.frames = file.u32(at);
    at += 4;
    if (flags & kByteCount) at += 4;
    if (flags & kSeekTable) at += kSeekTableSize;
    if (flags & kQuality) at += 4;

    const bool filled_in = file.starts(at, "LAME") || file.starts(at, "Lavf") || file.starts(at, "Lavc");
    if (filled_in && file.has(at, kDelayAt + 3)) {
        const unsigned char* d = file.data + at + kDelayAt;
        const int delay = d[0] << 4 | d[1] >> 4;
        const int padding = (d[1] & 0x0F) << 8 | d[2];
        // Numbers that would leave less than nothing are not to be trusted.
        if (static_cast<std::uint64_t>(delay) + padding <= std::uint64_t{info.frames} * info.samples_per_frame) {
            info.encoder_delay = delay;
            info.padding = padding;
        }
    }
    return info;
}

GaplessLoop gapless_loop(const Mp3Info& info) {
    GaplessLoop loop;
    if (info.sample_rate <= 0) return loop;
    const double rate = info.sample_rate;
    loop.length = static_cast<double>(info.samples()) / rate;
    loop.start = (info.encoder_delay + kDecoderDelay) / rate;
    loop.end = loop.start + loop.length;
    return loop;
}

}  // namespace castle_world
