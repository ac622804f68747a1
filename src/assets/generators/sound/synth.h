#pragma once

#include "score.h"

#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace veltrane::assets::sound {

inline constexpr int kSampleRate = 44100;

// Stereo sound, channels interleaved, samples from -1 to 1.
struct Pcm {
    std::vector<float> samples;
    double Seconds() const { return double(samples.size() / 2) / kSampleRate; }
};

// FluidSynth with one General MIDI sound font, rendering scores offline on this thread.
class Synth {
public:
    explicit Synth(const std::string& soundFont);
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // The score from a reset synthesiser, so each render depends on its score alone; brought to the
    // score's peak level and faded out over its last 40 ms.
    Pcm Render(const Score& score);

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

}  // namespace veltrane::assets::sound
