// The music in a browser: the file is read here as on the desktop, and the
// page's Web Audio decodes and loops it.
//
// A page may start sound only after the user's first key or click, so the
// loop starts then; until it does, an element with id "sound" under the
// canvas says "click or press a key for sound", and once it plays it says
// "music playing".
//
// What the page shows of it, in window.scene.music:
//   state      "waiting"  decoding, or decoded, until the first keydown on the
//                         window or pointerdown or click on the document;
//              "playing"  looping, and the AudioContext running;
//              "silent"   no music: the file was missing, empty, too large or
//                         undecodable, or the browser has no Web Audio or
//                         refused to play; the warning line is on stderr (for
//                         an undecodable file or a refusal it comes later),
//                         and the element says "no sound" and why;
//              "stopped"  the program has ended, and its music with it.
//   context    the AudioContext, made on the first key or click (null before)
//   gain       the GainNode at 0.5 between the loop and the output (null before)
//   source     the looping AudioBufferSourceNode (null until it starts)
//   loopStart, loopEnd  seconds into the decoded buffer between which it loops
//   duration   the decoded buffer's length in seconds (0 until decoded)

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data_dir.h"
#include "mp3_info.h"
#include "music.h"
#include "music_file.h"

namespace castle_world {

namespace {

// tune: the encoder's samples in seconds, 0 when the file does not say;
// start and end: where they lie behind a decoder that keeps every frame.
// Chromium decodes through FFmpeg, which reads LAME's delay and padding too
// and drops them itself: the generated tune comes back exactly 564480 samples
// long, the length its header gives, and starts at the buffer's first sample.
// The loop is chosen by that length, so a decoder that keeps every frame
// loops right as well.
EM_JS(void, page_music_start,
      (const unsigned char* bytes, int size, const char* what, int rate, double tune, double start, double end), {
    const music = {state: "waiting", context: null, gain: null, source: null, loopStart: 0, loopEnd: 0, duration: 0};
    (window.scene = window.scene || {}).music = music;
    const name = UTF8ToString(what);
    const data = HEAPU8.slice(bytes, bytes + size).buffer;
    const note = document.createElement("p");
    note.id = "sound";
    note.textContent = "click or press a key for sound";
    const canvas = Module.canvas;
    if (canvas && canvas.parentNode) canvas.after(note); else document.body.appendChild(note);

    let buffer = null;
    const gestures = [[window, "keydown"], [document, "pointerdown"], [document, "click"]];
    const listen = (on) => gestures.forEach((g) => {
        if (on) g[0].addEventListener(g[1], gesture, true); else g[0].removeEventListener(g[1], gesture, true);
    });
    const end_music = (state) => {
        listen(false);
        note.remove();
        if (music.source) music.source.stop();
        if (music.context && music.context.state !== "closed") music.context.close().catch(() => {});
        music.state = state;
    };
    const warn = (why) => {
        const line = new TextEncoder().encode("castle_world: no music: " + name + ": " + why + "\n");
        FS.write(FS.getStream(2), line, 0, line.length);
        end_music("silent");
        note.textContent = "no sound: " + why;
        if (canvas && canvas.parentNode) canvas.after(note); else document.body.appendChild(note);
    };
    const refused = (error) => {
        if (music.state === "waiting") warn("the browser refused to play it (" + ((error && error.message) || String(error)) + ")");
    };
    /* Playing once the loop has started and the context runs: a key that
       does not count as a gesture (Esc, say) leaves it suspended, waiting
       for one that does. */
    const started = () => {
        if (music.state !== "waiting" || !music.source || music.context.state !== "running") return;
        listen(false);
        music.state = "playing";
        note.textContent = "music playing";
    };
    const begin = () => {
        if (!buffer || !music.context || music.source || music.state !== "waiting") return;
        const source = music.context.createBufferSource();
        source.buffer = buffer;
        source.loop = true;
        source.loopStart = music.loopStart;
        source.loopEnd = music.loopEnd;
        source.connect(music.gain);
        source.start(0, music.loopStart);
        music.source = source;
        started();
    };
    function gesture() {
        if (music.state !== "waiting") return;
        if (!music.context) {
            /* At the file's rate, so that nothing is resampled, where the browser can. */
            try {
                try {
                    music.context = new AudioContext(rate > 0 ? {sampleRate: rate} : {});
                } catch (error) {
                    if (error && error.name === "NotAllowedError") throw error;
                    music.context = new AudioContext();
                }
            } catch (error) {
                refused(error);
                return;
            }
            music.gain = music.context.createGain();
            music.gain.gain.value = 0.5;
            music.gain.connect(music.context.destination);
            music.context.onstatechange = started;
        }
        music.context.resume().then(started, refused);
        begin();
    }
    Module.stopMusic = () => { if (music.state === "waiting" || music.state === "playing") end_music("stopped"); };

    if (!window.AudioContext || !window.OfflineAudioContext) {
        warn("no Web Audio in this browser");
        return;
    }
    listen(true);
    /* Decoded at once, without sound, so a bad file shows at start. */
    new OfflineAudioContext(1, 1, rate > 0 ? rate : 44100).decodeAudioData(data).then((decoded) => {
        if (music.state !== "waiting") return;
        buffer = decoded;
        const near = (a, b) => Math.abs(a - b) * decoded.sampleRate < 2;
        music.duration = decoded.duration;
        music.loopStart = 0;
        music.loopEnd = decoded.duration;
        if (tune > 0 && !near(decoded.duration, tune) && end < decoded.duration + 2 / decoded.sampleRate) {
            music.loopStart = start;
            music.loopEnd = end;
        }
        begin();
    }, (error) => { if (music.state === "waiting") warn((error && error.message) || String(error)); });
});

EM_JS(void, page_music_silent, (), {
    (window.scene = window.scene || {}).music =
        {state: "silent", context: null, gain: null, source: null, loopStart: 0, loopEnd: 0, duration: 0};
});

EM_JS(void, page_music_stop, (), { if (Module.stopMusic) Module.stopMusic(); });

EM_JS(int, page_music_playing, (), {
    const music = window.scene && window.scene.music;
    return music && music.state === "playing" && music.context.state === "running" ? 1 : 0;
});

// The page outlives the program: without this the loop would go on after Esc.
void stop_at_exit() { page_music_stop(); }

}  // namespace

// The page holds everything.
struct Music::Playback {};

Music::Music(const char* file, const DecodedSound&) {
    const std::string path = data_path(file);
    const std::vector<unsigned char> tune = read_music_file(path);
    if (tune.empty()) {
        page_music_silent();
        return;
    }
    const std::optional<Mp3Info> info = read_mp3_info(tune.data(), tune.size());
    const GaplessLoop loop = info ? gapless_loop(*info) : GaplessLoop{};
    page_music_start(tune.data(), static_cast<int>(tune.size()), path.c_str(), info ? info->sample_rate : 0,
                     loop.length, loop.start, loop.end);
    static const bool stops_at_exit = std::atexit(stop_at_exit) == 0;
    (void)stops_at_exit;
}

Music::~Music() { page_music_stop(); }

bool Music::playing() const { return page_music_playing() != 0; }

}  // namespace castle_world
