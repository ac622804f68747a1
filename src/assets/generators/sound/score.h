#pragma once

// Scores for the synthesiser: notes on General MIDI channels, written in seconds, and a small
// text notation for phrases in beats.

#include <string_view>
#include <vector>

namespace veltrane::assets::sound {

inline constexpr int kDrumChannel = 9;

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

struct ChannelSetup {
    int channel = 0;
    int program = 0;  // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

struct Score {
    std::vector<ChannelSetup> channels;
    std::vector<Note> notes;
    double tail = 0.5;  // seconds kept after the last note ends, for the release and the room
    double peak = 0.7;  // the level the loudest sample is brought to

    void Channel(int channel, int program, int volume = 100, int pan = 64, int reverb = 40, int chorus = 0);
    // Adds a note at `start` seconds lasting `length` seconds.
    void Add(double start, double length, int channel, int key, int velocity = 100);
    double End() const;  // when the last note ends
};

// MIDI key of a note name such as "C4" (60), "F#3", "Bb5"; -1 for anything else.
int KeyOf(std::string_view name);

// Appends a phrase: space-separated tokens "NOTE/BEATS", "[NOTE,NOTE]/BEATS" (a chord) or
// "r/BEATS" (a rest), from `startBeat`, at `secondsPerBeat`. Notes sound for `legato` of their
// length. Returns the beat after the phrase. An unreadable token stops the generator.
double Phrase(Score& score, int channel, double startBeat, double secondsPerBeat, std::string_view text,
              int velocity = 96, double legato = 0.92, int transpose = 0);

}  // namespace veltrane::assets::sound
