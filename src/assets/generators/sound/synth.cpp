/*
 * Plays a Score through FluidSynth offline and returns it as levelled, interleaved stereo. The
 * constructor loads the sound font once; each render resets the synthesiser, sets up the channels
 * and turns notes into on and off events stamped with frames. It then alternates between sending
 * the events that are due and synthesising up to the next one. Level and fade come last because
 * they need the whole buffer. Renders share one synthesiser, so they must run one after another.
 */
#include "synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veltrane::assets::sound {
namespace {

struct Event {
    long frame;
    int order;  // note-offs before note-ons at the same frame
    int channel, key, velocity;
};

}  // namespace

Synth::Synth(const std::string& soundFont) {
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setint(settings_, "synth.polyphony", 128);
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setint(settings_, "synth.chorus.active", 1);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    // A destructor does not run for an object whose constructor throws, so both handles are
    // released here, the synthesiser before the settings it was built from.
    if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error("cannot load the sound font " + soundFont);
    }
}

Synth::~Synth() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

Pcm Synth::Render(const Score& score) {
    fluid_synth_system_reset(synth_);
    for (const ChannelSetup& c : score.channels) {
        // In FluidSynth bank 128 holds the drum kits. The bank must be chosen before the program
        // change, which looks up its preset in the current bank.
        if (c.channel == kDrumChannel) fluid_synth_bank_select(synth_, c.channel, 128);
        fluid_synth_program_change(synth_, c.channel, c.program);
        fluid_synth_cc(synth_, c.channel, 7, c.volume);
        fluid_synth_cc(synth_, c.channel, 10, c.pan);
        fluid_synth_cc(synth_, c.channel, 91, c.reverb);
        fluid_synth_cc(synth_, c.channel, 93, c.chorus);
    }
    std::vector<Event> events;
    for (const Note& n : score.notes) {
        const long on = std::lround(n.start * kSampleRate);
        // The end is at least one frame after the start. With both on one frame, the off would
        // sort first and the note would keep sounding.
        const long off = std::max(on + 1, std::lround((n.start + n.length) * kSampleRate));
        events.push_back({on, 1, n.channel, n.key, n.velocity});
        events.push_back({off, 0, n.channel, n.key, 0});
    }
    // When a key is repeated without a gap, the old note must end before the new one starts, or
    // the off would stop the new note. The stable sort keeps score order among equal events, so
    // the result is repeatable.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });
    const long total = std::lround((score.End() + score.tail) * kSampleRate);
    std::vector<float> left(std::size_t(total), 0.f), right(std::size_t(total), 0.f);
    long frame = 0;
    std::size_t next = 0;
    while (frame < total) {
        while (next < events.size() && events[next].frame <= frame) {
            const Event& e = events[next++];
            if (e.order == 1) fluid_synth_noteon(synth_, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth_, e.channel, e.key);
        }
        // Events due by now are already sent, so until is always past frame and the loop advances.
        // With the next event at frame 10000, blocks end at 4096, 8192 and 10000.
        long until = next < events.size() ? std::min(total, events[next].frame) : total;
        until = std::min(until, frame + 4096);
        fluid_synth_write_float(synth_, int(until - frame), left.data(), int(frame), 1, right.data(), int(frame), 1);
        frame = until;
    }
    float peak = 0;
    for (long i = 0; i < total; ++i) peak = std::max({peak, std::fabs(left[std::size_t(i)]), std::fabs(right[std::size_t(i)])});
    // A measured peak of 0.35 with a target of 0.7 doubles every sample. Silence keeps a gain of 1
    // and avoids dividing by zero.
    const float gain = peak > 0 ? float(score.peak) / peak : 1.f;
    // 0.04 s is 1764 frames; a shorter sound fades over its whole length. The factor falls evenly
    // from 1 to 1/1764 on the last frame.
    const long fade = std::min(total, long(0.04 * kSampleRate));
    Pcm pcm;
    pcm.samples.resize(std::size_t(total) * 2);
    for (long i = 0; i < total; ++i) {
        const float f = i >= total - fade ? float(total - i) / float(fade) : 1.f;
        pcm.samples[std::size_t(i) * 2] = left[std::size_t(i)] * gain * f;
        pcm.samples[std::size_t(i) * 2 + 1] = right[std::size_t(i)] * gain * f;
    }
    return pcm;
}

}  // namespace veltrane::assets::sound
