// The length an MP3 file gives itself, which the browser's loop is cut to:
// read from files LAME really wrote, and never past the end of a broken one.

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "mp3_info.h"
#include "music.h"

namespace {

using castle_world::Mp3Info;
using castle_world::read_mp3_info;
using Bytes = std::vector<unsigned char>;

std::optional<Mp3Info> info_of(const Bytes& bytes) { return read_mp3_info(bytes.data(), bytes.size()); }

Bytes read_bytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// `frames` of a quiet tone through LAME with its info frame, as the data
// generator encodes; at 64 kb/s, so that even the smallest frames hold it.
Bytes encode(int rate, int channels, int frames) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 64);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    EXPECT_GE(lame_init_params(lame), 0);
    std::vector<short> pcm(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(3000 * std::sin(0.05 * (i / channels)));
    Bytes mp3(pcm.size() * 5 / 4 + 7200 * 2);
    int size = channels == 1 ? lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()))
                             : lame_encode_buffer_interleaved(lame, pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    unsigned char tag[2880];
    const std::size_t tag_size = lame_get_lametag_frame(lame, tag, sizeof tag);
    EXPECT_GT(tag_size, 0u);
    std::copy(tag, tag + tag_size, mp3.begin());
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(size));
    return mp3;
}

TEST(Mp3Info, TheGeneratedTuneGivesItsComposedLength) {
    const Bytes tune = read_bytes(castle_world::kMusicFile);
    const std::optional<Mp3Info> info = info_of(tune);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sample_rate, 44100);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->samples_per_frame, 1152);
    EXPECT_GT(info->encoder_delay, 0);
    EXPECT_GT(info->padding, 0);
    // Eight bars of four beats at 150 a minute: 12.8 s.
    EXPECT_EQ(info->samples(), 564480u);

    // Behind a decoder that keeps every frame, the tune starts after both delays.
    const castle_world::GaplessLoop loop = castle_world::gapless_loop(*info);
    EXPECT_DOUBLE_EQ(loop.length, 12.8);
    EXPECT_DOUBLE_EQ(loop.start, (info->encoder_delay + 529) / 44100.0);
    EXPECT_DOUBLE_EQ(loop.end, loop.start + 12.8);
}

TEST(Mp3Info, EachKindOfFrameGivesBackTheSamplesEncoded) {
    struct Kind {
        int rate, channels, samples_per_frame;
    };
    // MPEG-1 and MPEG-2, stereo and mono: the info header sits at a different place in each.
    for (const Kind kind : {Kind{44100, 2, 1152}, Kind{48000, 1, 1152}, Kind{22050, 2, 576}, Kind{16000, 1, 576}}) {
        SCOPED_TRACE(std::to_string(kind.rate) + " Hz, " + std::to_string(kind.channels) + " channels");
        const std::optional<Mp3Info> info = info_of(encode(kind.rate, kind.channels, 12345));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sample_rate, kind.rate);
        EXPECT_EQ(info->channels, kind.channels);
        EXPECT_EQ(info->samples_per_frame, kind.samples_per_frame);
        EXPECT_EQ(info->samples(), 12345u);
    }
}

TEST(Mp3Info, Id3v2TagsInFrontAreSkipped) {
    const Bytes tune = read_bytes(castle_world::kMusicFile);
    const std::optional<Mp3Info> plain = info_of(tune);
    ASSERT_TRUE(plain);
    // A tag of 300 bytes (size 2 << 7 | 44, seven bits a byte), then one with a footer.
    Bytes tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 2, 44};
    tagged.resize(10 + 300, 0xFF);  // the tag's body may hold anything, frame syncs too
    const Bytes footed = {'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 5, 0xFF, 0xFB, 0xFF, 0xFB, 0xFF, '3', 'D', 'I', 4, 0, 0x10, 0, 0, 0, 5};
    tagged.insert(tagged.end(), footed.begin(), footed.end());
    tagged.insert(tagged.end(), tune.begin(), tune.end());
    const std::optional<Mp3Info> info = info_of(tagged);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, plain->frames);
    EXPECT_EQ(info->encoder_delay, plain->encoder_delay);
    EXPECT_EQ(info->padding, plain->padding);

    // A tag claiming more than the file holds hides everything.
    const Bytes endless = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFB, 0xA0, 0x44};
    EXPECT_FALSE(info_of(endless));
}

TEST(Mp3Info, FilesWithoutAnInfoFrameHaveNone) {
    const Bytes tune = read_bytes(castle_world::kMusicFile);
    // The info frame of this tune is 522 bytes (160 kb/s at 44.1 kHz, padded).
    ASSERT_GT(tune.size(), 522u);
    EXPECT_FALSE(info_of(Bytes(tune.begin() + 522, tune.end())));
    EXPECT_FALSE(info_of(Bytes(200, 'x')));
    EXPECT_FALSE(info_of(Bytes{}));
    EXPECT_FALSE(read_mp3_info(nullptr, 10));

    // An info header without a frame count says nothing about the length.
    Bytes uncounted = tune;
    uncounted[36 + 7] &= ~1;
    EXPECT_FALSE(info_of(uncounted));
}

TEST(Mp3Info, DelayAndPaddingAreTakenOnlyFromKnownEncodersAndWhenTheyFit) {
    const Bytes tune = read_bytes(castle_world::kMusicFile);
    const std::size_t lame = std::string(tune.begin(), tune.begin() + 400).find("LAME");
    ASSERT_NE(lame, std::string::npos);

    Bytes other = tune;
    other[lame] = 'X';
    std::optional<Mp3Info> info = info_of(other);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->encoder_delay, 0);
    EXPECT_EQ(info->samples(), std::uint64_t{info->frames} * 1152);

    // Delay and padding of 4095 each in a file of one frame: more than it holds.
    Bytes short_file(tune.begin(), tune.begin() + 522);
    for (std::size_t i = 0; i < 4; ++i) short_file[36 + 8 + i] = i == 3 ? 1 : 0;
    for (std::size_t i = 21; i < 24; ++i) short_file[lame + i] = 0xFF;
    info = info_of(short_file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 1u);
    EXPECT_EQ(info->encoder_delay + info->padding, 0);
}

// Every cut of the front of the file, each in a buffer of exactly its size,
// so that a read past the end shows (under the sanitizers, as a failure).
TEST(Mp3Info, CutShortTheHeaderGivesWhatIsThereAndNoMore) {
    const Bytes tune = read_bytes(castle_world::kMusicFile);
    const std::optional<Mp3Info> whole = info_of(tune);
    ASSERT_TRUE(whole);
    const std::size_t lame = std::string(tune.begin(), tune.begin() + 400).find("LAME");
    const std::size_t frame_count_end = 36 + 8 + 4;
    for (std::size_t size = 0; size <= lame + 40; ++size) {
        SCOPED_TRACE(size);
        const std::optional<Mp3Info> info = info_of(Bytes(tune.begin(), tune.begin() + static_cast<long>(size)));
        ASSERT_EQ(info.has_value(), size >= frame_count_end);
        if (!info) continue;
        EXPECT_EQ(info->frames, whole->frames);
        EXPECT_EQ(info->encoder_delay, size >= lame + 24 ? whole->encoder_delay : 0);
    }
}

}  // namespace
