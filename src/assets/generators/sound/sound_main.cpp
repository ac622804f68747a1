// Synthesises every sound the game plays, run by the build.
//   veltrane_sound_generator --out ASSETS_DIR --soundfont FILE.sf2
// Renders the clips and the music tracks through FluidSynth, encodes them as Ogg Vorbis into
// ASSETS_DIR/Audio/Effects and ASSETS_DIR/Audio/Music, decodes each file again and checks its
// length and level, and writes what it measured to ASSETS_DIR/Audio/SoundReport.tsv. A clip
// without a score of its own gets a marked fallback and one line on stderr; a file that fails
// its check fails the run.

#include "ogg.h"
#include "sounds.h"
#include "synth.h"
#include "assets/asset_names.h"
#include "game/file_io.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sound = veltrane::assets::sound;
namespace assets = veltrane::assets;

namespace {

// Length limits, how soon it must sound, how long it may fall silent, and the encoder's quality.
struct Kind {
    double minSeconds, maxSeconds, maxOnset, maxSilence;
    float quality;
};
constexpr Kind kEffect{0.1, 2.5, 0.06, 1.0, 0.4f};
constexpr Kind kMusic{30, 120, 0.5, 3.0, 0.3f};

// Gives each name a repeatable stream serial, so rebuilding an unchanged sound does not change its
// bytes through the serial. Every character is mixed in with wrapping 32-bit arithmetic; the cast
// to an unsigned byte gives the same result whether char is signed or not. The final mask drops
// the top bit and keeps the int from being negative.
int SerialOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return int(h & 0x7fffffff);
}

// One short note: 0.15 s plus a tail of 0.1 s makes 0.25 s, within the length limits for effects.
// A music track that gets it falls far short of the 30 s minimum, so it fails its check and the
// run.
sound::Score Fallback() {
    sound::Score s;
    s.Channel(0, 80, 80);
    s.Add(0, 0.15, 0, sound::KeyOf("A4"), 90);
    s.tail = 0.1;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> out;
    std::string soundFont;
    // A flag given last without a value falls through to the usage message. Bad arguments exit
    // with 2, failures during generation with 1.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--soundfont" && i + 1 < argc) soundFont = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s --out ASSETS_DIR --soundfont FILE.sf2\n", argv[0]);
            return 2;
        }
    }
    if (!out || soundFont.empty()) {
        std::fprintf(stderr, "%s: --out ASSETS_DIR and --soundfont FILE.sf2 are required\n", argv[0]);
        return 2;
    }
    try {
        // The sound font is loaded once and serves every render. A font that cannot be loaded
        // throws to the handler at the end, before any folder is created.
        sound::Synth synth(soundFont);
        std::filesystem::create_directories(*out / assets::kEffectFolder);
        std::filesystem::create_directories(*out / assets::kMusicFolder);
        std::string report = "name\tfile\tseconds\tpeak\trms\tclipped\tonset\tsilence\tscore\n";
        // Collects failures without stopping, so one run reports every sound that fails its check;
        // only an exception ends the run early.
        bool ok = true;
        int fallbacks = 0;
        // Renders, encodes, decodes and measures one sound, then writes its file and its report
        // row. Captures by reference, so each call adds to the same report, ok and fallbacks.
        auto make = [&](std::string_view name, const std::string& file, std::optional<sound::Score> score, const Kind& kind) {
            const bool fallback = !score;
            if (fallback) {
                // A string_view need not end in a null character, so its length is passed as the
                // precision.
                std::fprintf(stderr, "no score for sound %.*s: using the marked fallback\n", int(name.size()), name.data());
                score = Fallback();
                ++fallbacks;
            }
            const sound::Pcm pcm = synth.Render(*score);
            const std::vector<std::uint8_t> ogg = sound::EncodeOgg(pcm, kind.quality, SerialOf(name));
            const std::optional<sound::OggCheck> check = sound::CheckOgg(ogg);
            // Without usable measurements there is nothing to report, so this sound gets neither a
            // file nor a row.
            if (!check || check->channels != 2 || check->rate != sound::kSampleRate) {
                std::fprintf(stderr, "%s does not decode as the stereo sound it should be\n", file.c_str());
                ok = false;
                return;
            }
            // One sample at full scale is enough to fail, and the rms floor turns away near
            // silence. An onset of -1 means no sample passed the threshold, hence the test for >=
            // 0.
            const bool fits = check->seconds >= kind.minSeconds && check->seconds <= kind.maxSeconds &&
                              check->peak < 0.99 && check->clipped == 0 && check->rms > 0.003 && check->onset >= 0 &&
                              check->onset <= kind.maxOnset && check->longestSilence <= kind.maxSilence;
            if (!fits) {
                std::fprintf(stderr,
                             "%s fails its check: %.2f s, peak %.3f, rms %.4f, %ld samples at full scale, sounds "
                             "after %.3f s, silent for %.2f s\n",
                             file.c_str(), check->seconds, check->peak, check->rms, check->clipped, check->onset,
                             check->longestSilence);
                // No return here: the file and its row are still written, so the failed sound can
                // be listened to and its figures compared with the limits.
                ok = false;
            }
            // An empty string means the write succeeded.
            if (std::string error = veltrane::game::WriteFileAtomically((*out / file).string(), ogg); !error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ok = false;
            }
            char line[256];
            std::snprintf(line, sizeof line, "%.*s\t%s\t%.3f\t%.4f\t%.4f\t%ld\t%.3f\t%.3f\t%s\n", int(name.size()),
                          name.data(), file.c_str(), check->seconds, check->peak, check->rms, check->clipped,
                          check->onset, check->longestSilence, fallback ? "fallback" : "written");
            report += line;
        };
        for (std::string_view clip : assets::kEffectClipNames) make(clip, assets::EffectClipFile(clip), sound::EffectScore(clip), kEffect);
        for (std::string_view clip : assets::kInterfaceClipNames) {
            make(clip, assets::EffectClipFile(clip), sound::EffectScore(clip), kEffect);
        }
        for (std::string_view track : assets::kMusicTrackNames) {
            make(track, assets::MusicTrackFile(track), sound::MusicScore(track), kMusic);
        }
        // Written after all sounds, so it also holds the rows of those that failed their limits.
        // The span views the report's own characters, which outlive the call.
        if (std::string error = veltrane::game::WriteFileAtomically(
                (*out / "Audio/SoundReport.tsv").string(),
                std::span(reinterpret_cast<const std::uint8_t*>(report.data()), report.size()));
            !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        }
        std::printf("%zu sounds (%d fallback)\n",
                    assets::kEffectClipNames.size() + assets::kInterfaceClipNames.size() + assets::kMusicTrackNames.size(),
                    fallbacks);
        // A fallback does not by itself fail the run; only a failed check or write does.
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        // Errors thrown while loading the font, building a score or setting up the encoder end
        // here, so the report is not written in that case.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
