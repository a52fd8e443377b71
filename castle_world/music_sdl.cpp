#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "data_dir.h"
#include "music.h"
#include "music_file.h"
#include "stderr_silence.h"

namespace castle_world {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;  // about 46 ms of latency: nothing here needs less
constexpr int kHalfVolume = MIX_MAX_VOLUME / 2;
constexpr int kForever = -1;  // loops: the mixer restarts the chunk sample-exactly, without a gap

}  // namespace

struct Music::Playback {
    bool audio = false;   // SDL's audio subsystem is up
    bool device = false;  // the mixer holds the output device
    Mix_Chunk* chunk = nullptr;
    int channel = -1;

    ~Playback() {
        if (channel >= 0) Mix_HaltChannel(channel);
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        if (device) Mix_CloseAudio();
        if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

Music::Music(const char* file, const DecodedSound& decoded) : playback_(std::make_unique<Playback>()) {
    // Read first, so no device is opened for a tune that will not play.
    const std::string path = data_path(file);
    const std::vector<unsigned char> tune = read_music_file(path);
    if (tune.empty()) return;

    Playback& play = *playback_;
    // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads,
    // and the program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    {
        // Without a sound device ALSA writes lines of its own; the warning
        // below says in one what went wrong.
        const StderrSilenced quiet;
        play.audio = SDL_Init(SDL_INIT_AUDIO) == 0;
        // Signed 16-bit, so the decoded chunk is the samples the device plays.
        play.device = play.audio && Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames) == 0;
    }
    if (!play.audio) {
        warn_no_music("no audio output", SDL_GetError());
        return;
    }
    if (!play.device) {
        warn_no_music("cannot open the audio device", Mix_GetError());
        return;
    }

    // Decoded whole now, so a bad file shows at start rather than mid-play.
    SDL_RWops* source = SDL_RWFromConstMem(tune.data(), static_cast<int>(tune.size()));
    if (source == nullptr) {
        warn_no_music(path, SDL_GetError());
        return;
    }
    play.chunk = Mix_LoadWAV_RW(source, 1);
    if (play.chunk == nullptr) {
        warn_no_music(path, Mix_GetError());
        return;
    }
    if (decoded) {
        Sound sound;
        sound.samples = reinterpret_cast<const int16_t*>(play.chunk->abuf);
        sound.count = play.chunk->alen / sizeof(int16_t);
        Uint16 format = 0;
        Mix_QuerySpec(&sound.rate, &format, &sound.channels);
        decoded(sound);
    }
    Mix_VolumeChunk(play.chunk, kHalfVolume);
    play.channel = Mix_PlayChannel(-1, play.chunk, kForever);
    if (play.channel < 0) warn_no_music(path, Mix_GetError());
}

Music::~Music() = default;

bool Music::playing() const { return playback_->channel >= 0 && Mix_Playing(playback_->channel) != 0; }

}  // namespace castle_world
