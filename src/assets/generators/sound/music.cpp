// The music: three tracks of about a minute each, written here as chord charts and melodies.
// Accompaniment parts (pads, arpeggios, walking bass, drums) are worked out from the charts.
//   Bgm1 "Morning Avenue": piano, flute and strings, 96 beats a minute, C major.
//   Bgm2 "Harbour Lights": electric piano, vibraphone, walking bass and brushes, swung, F major.
//   Bgm3 "City in Motion": marimba, guitar, pizzicato and flute over a light beat, D major.

#include "sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace veltrane::assets::sound {
namespace {

// A chord stores its length but not its position: it starts where the lengths before it add up to,
// so a change to one entry shifts the rest of the chart.
struct Chord {
    std::string symbol;
    double beats;
};

// The keys of a chord symbol ("Am7", "Bbmaj7") with its root in the octave from `lowest` up.
std::vector<int> ChordKeys(const std::string& symbol, int lowest) {
    // The root is one letter, or two if a sharp or flat follows. "Bbmaj7" splits into "Bb" and
    // "maj7", while "Bm" stays "B" and "m" because its second character is neither.
    std::size_t n = 1;
    if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) n = 2;
    // The octave 4 is just a starting point that lets KeyOf read the root; the loops below move
    // it. A negative key means the root could not be read.
    const int root = KeyOf(symbol.substr(0, n) + "4");
    if (root < 0) throw std::runtime_error("bad chord " + symbol);
    const std::string quality = symbol.substr(n);
    // The distances are in semitones above the root. The third entry is 7, the fifth, in every
    // quality listed, and the bass parts rely on this when they use keys[2]. An unlisted quality
    // throws.
    std::vector<int> intervals;
    if (quality.empty()) intervals = {0, 4, 7};
    else if (quality == "m") intervals = {0, 3, 7};
    else if (quality == "7") intervals = {0, 4, 7, 10};
    else if (quality == "maj7") intervals = {0, 4, 7, 11};
    else if (quality == "m7") intervals = {0, 3, 7, 10};
    else if (quality == "m6") intervals = {0, 3, 7, 9};
    else throw std::runtime_error("bad chord " + symbol);
    // Just the root is held between lowest and lowest + 11; the other keys may go above. "Am" from
    // 48 gives 57, 60 and 64.
    int base = root;
    while (base < lowest) base += 12;
    while (base >= lowest + 12) base -= 12;
    std::vector<int> keys;
    for (int i : intervals) keys.push_back(base + i);
    return keys;
}

// Set spb, chords and swing before adding parts: times are turned into seconds as each note is
// added, so a later change would not reach notes already in the score.
struct Track {
    Score score;
    double spb;  // seconds per beat
    std::vector<Chord> chords;
    bool swing = false;

    double Time(double beat) const {
        if (swing) {
            const double whole = std::floor(beat);
            // Only a note on the half beat moves, to two thirds of the beat: 2.5 becomes about
            // 2.667. The tolerance covers rounding in added-up beats.
            if (std::fabs(beat - whole - 0.5) < 1e-6) beat = whole + 2.0 / 3.0;
        }
        return beat * spb;
    }

    void Note(double beat, double beats, int channel, int key, int velocity) {
        // Swing shifts the start but not the length. The factor 0.92 leaves a small gap, so one
        // beat at 96 beats a minute sounds for 0.575 seconds.
        score.Add(Time(beat), beats * spb * 0.92, channel, key, velocity);
    }

    template <typename Each>
    void ForChords(Each each) const {
        double beat = 0;
        for (const Chord& c : chords) {
            each(c, beat);
            beat += c.beats;
        }
    }

    void Melody(int channel, double startBeat, std::string_view text, int velocity = 92) {
        Score part;
        // The text is first laid out at one second per beat, so the start times in `part` can be
        // read as beats. Note then applies tempo and swing. Dividing by 0.92 undoes the shortening
        // from Phrase, which Note would otherwise apply twice. The type is written sound::Note
        // because the method hides it.
        Phrase(part, channel, startBeat, 1.0, text, velocity, 0.92);
        for (const sound::Note& n : part.notes) Note(n.start, n.length / 0.92, channel, n.key, n.velocity);
    }

    void Pad(int channel, int lowest, int velocity) {
        ForChords([&](const Chord& c, double beat) {
            for (int k : ChordKeys(c.symbol, lowest)) Note(beat, c.beats, channel, k, velocity);
        });
    }

    // Broken chords: the chord's keys and its root an octave up, `step` beats apart.
    void Arpeggio(int channel, int lowest, double step, const std::vector<int>& order, int velocity) {
        ForChords([&](const Chord& c, double beat) {
            std::vector<int> keys = ChordKeys(c.symbol, lowest);
            // A triad now has four keys, so index 3 is the octave; in a seventh chord index 3 is
            // the seventh and 4 the octave.
            keys.push_back(keys.front() + 12);
            int i = 0;
            // The counter starts again with each chord, so the pattern does too. The small margin
            // keeps rounding from adding a note at the chord's end.
            for (double b = 0; b < c.beats - 1e-9; b += step, ++i) {
                const int key = keys[std::size_t(order[std::size_t(i) % order.size()]) % keys.size()];
                // Notes last 1.6 steps and so overlap, and every second one is softer by 10.
                Note(beat + b, step * 1.6, channel, key, velocity - (i % 2 ? 10 : 0));
            }
        });
    }

    void RootFifthBass(int channel, int lowest, int velocity) {
        ForChords([&](const Chord& c, double beat) {
            const std::vector<int> keys = ChordKeys(c.symbol, lowest);
            // The root holds for two beats and the fifth takes the rest; a chord of two beats or
            // less gets just its root.
            Note(beat, std::min(2.0, c.beats), channel, keys[0], velocity);
            if (c.beats > 2) Note(beat + 2, c.beats - 2, channel, keys[2], velocity - 8);
        });
    }

    void EighthBass(int channel, int lowest, int velocity) {
        ForChords([&](const Chord& c, double beat) {
            const std::vector<int> keys = ChordKeys(c.symbol, lowest);
            for (double b = 0; b < c.beats - 1e-9; b += 0.5) {
                // Counted in eighths, position 6 is beat 3 of a four-beat chord: that note is the
                // fifth, the others the root. Off-beat eighths are softer by 14.
                const int key = (int(b * 2) % 8 == 6) ? keys[2] : keys[0];
                Note(beat + b, 0.45, channel, key, velocity - (int(b * 2) % 2 ? 14 : 0));
            }
        });
    }

    // Quarter notes through the chord towards the next chord's root, a step below it at the end.
    void WalkingBass(int channel, int lowest, int velocity) {
        for (std::size_t i = 0; i < chords.size(); ++i) {
            double beat = 0;
            for (std::size_t j = 0; j < i; ++j) beat += chords[j].beats;
            const std::vector<int> keys = ChordKeys(chords[i].symbol, lowest);
            // The index wraps, so the last chord leads back to the first.
            const std::vector<int> next = ChordKeys(chords[(i + 1) % chords.size()].symbol, lowest);
            const int beats = int(chords[i].beats);
            for (int b = 0; b < beats; ++b) {
                // Root, third and fifth come in turn, then the last beat is replaced by the key a
                // semitone below the next root. From 33, Fmaj7 before Dm7 gives 41, 45, 48, 37. A
                // one-beat chord keeps its root.
                int key = keys[std::size_t(b) % 3];
                if (b == beats - 1 && beats > 1) key = next[0] - 1;
                Note(beat + b, 1, channel, key, velocity - (b % 2 ? 10 : 0));
            }
        }
    }

    // The score with room for the last notes to ring out, at the level of the music.
    Score Finish() {
        // Call this last, since the score is moved out of the track.
        score.tail = 2.0;
        score.peak = 0.8;
        return std::move(score);
    }

    double Length() const {
        double beats = 0;
        for (const Chord& c : chords) beats += c.beats;
        return beats;
    }

    // One bar of drums from a pattern of (beat, key, velocity), repeated over the whole track.
    void Drums(const std::vector<std::tuple<double, int, int>>& bar, double fromBeat = 0) {
        // A bar here is four beats, whatever the chart uses. Hits past the end of the chart are
        // dropped.
        for (double start = fromBeat; start < Length() - 1e-9; start += 4) {
            for (const auto& [b, key, velocity] : bar) {
                if (start + b < Length()) Note(start + b, 0.25, kDrumChannel, key, velocity);
            }
        }
    }
};

std::vector<Chord> Bars(std::initializer_list<const char*> symbols, double beatsPerBar = 4) {
    std::vector<Chord> chords;
    for (const char* s : symbols) {
        std::string text(s);
        // "Gm7|C7": two chords sharing one bar.
        const std::size_t bar = text.find('|');
        if (bar == std::string::npos) {
            chords.push_back({text, beatsPerBar});
        } else {
            // With four beats to a bar each half gets two. Only the first '|' splits; a second
            // would stay in the symbol and make ChordKeys throw.
            chords.push_back({text.substr(0, bar), beatsPerBar / 2});
            chords.push_back({text.substr(bar + 1), beatsPerBar / 2});
        }
    }
    return chords;
}

Score MorningAvenue() {
    Track t;
    t.spb = 60.0 / 96;
    t.chords = Bars({"C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "F", "G", "C", "C",
                     "C", "Am", "F", "G", "C", "Am", "Dm", "C"});
    t.score.Channel(0, 0, 84, 52, 50);   // piano, a little left
    t.score.Channel(1, 48, 62, 76, 70);  // strings
    t.score.Channel(2, 32, 90, 64, 30);  // acoustic bass
    t.score.Channel(3, 73, 96, 70, 60);  // flute
    t.score.Channel(kDrumChannel, 0, 64, 64, 35);
    // Eight entries of half a beat fill one bar exactly, so the figure repeats with the chords.
    t.Arpeggio(0, 48, 0.5, {0, 2, 1, 2, 3, 2, 1, 2}, 70);
    t.Pad(1, 55, 52);
    t.RootFifthBass(2, 36, 88);
    // The three sections are 32 beats each and match the 24 bars of chords. The trailing space
    // keeps the joined sections apart.
    const std::string a = "E5/1 G5/1 C6/1.5 B5/0.5 A5/2 E5/2 F5/1 A5/1 C6/1 A5/1 G5/3 r/1 "
                          "E5/1 G5/1 C6/1 D6/1 E6/1.5 D6/0.5 C6/2 D6/1 C6/1 A5/1 F5/1 G5/2 B4/1 D5/1 ";
    const std::string b = "C5/1 F5/1 A5/1.5 G5/0.5 G5/1 D5/1 B4/2 E5/1 G5/1 B5/1.5 A5/0.5 A5/2 r/1 C6/1 "
                          "C6/1 A5/1 F5/1 A5/1 B5/1 D6/1 G5/2 C6/4 r/2 G5/1 E5/1 ";
    const std::string ending = "E5/1 G5/1 C6/1.5 B5/0.5 A5/2 E5/2 F5/1 A5/1 C6/1 A5/1 G5/3 r/1 "
                               "E5/1 G5/1 C6/1 D6/1 E6/1.5 D6/0.5 C6/2 D6/1 C6/1 A5/1 F5/1 E5/4";
    t.Melody(3, 0, a + b + ending, 90);
    t.Drums({{0, 36, 60}, {1, 37, 45}, {2, 36, 52}, {3, 37, 45}, {0, 42, 38}, {0.5, 42, 30}, {1, 42, 36},
             {1.5, 42, 30}, {2, 42, 38}, {2.5, 42, 30}, {3, 42, 36}, {3.5, 42, 30}},
            16);
    return t.Finish();
}

Score HarbourLights() {
    Track t;
    t.spb = 60.0 / 84;
    t.swing = true;
    t.chords = Bars({"Fmaj7", "Dm7", "Gm7", "C7", "Fmaj7", "Dm7", "Gm7", "C7", "Am7", "D7", "Gm7", "C7", "Fmaj7", "F7",
                     "Bbmaj7", "Bbm6", "Am7", "D7", "Gm7|C7", "Fmaj7"});
    t.score.Channel(0, 4, 80, 50, 55);   // electric piano
    t.score.Channel(1, 35, 96, 64, 25);  // fretless bass
    t.score.Channel(2, 11, 96, 78, 60);  // vibraphone
    t.score.Channel(kDrumChannel, 0, 70, 64, 40);
    // Comping: the chord on one and on the "and" of two.
    t.ForChords([&](const Chord& c, double beat) {
        for (double b = 0; b < c.beats - 1e-9; b += 4) {
            for (int k : ChordKeys(c.symbol, 53)) {
                t.Note(beat + b, 1.2, 0, k, 66);
                // A two-beat chord gets no second stab, which would ring into the next chord.
                if (c.beats - b > 2) t.Note(beat + b + 1.5, 0.8, 0, k, 58);
            }
        }
    });
    t.WalkingBass(1, 33, 92);
    // The tune enters after four bars and its 64 beats end with the chart at beat 80.
    t.Melody(2, 16,
             "A4/1.5 C5/0.5 E5/1 D5/1 C5/2 A4/1 F4/1 Bb4/1.5 D5/0.5 F5/1 E5/1 D5/2 r/1 C5/1 "
             "E5/1.5 G5/0.5 C6/1 B5/1 A5/2 F#5/1 D5/1 G5/1 F5/1 D5/1 Bb4/1 C5/3 r/1 "
             "A4/0.5 C5/0.5 F5/1 E5/1 C5/1 Eb5/2 C5/1 A4/1 D5/1.5 F5/0.5 A5/2 G5/1 F5/1 Db5/2 "
             "C5/1 E5/1 G5/1 E5/1 F#5/2 A5/2 G5/1 Bb5/1 E5/1 C5/1 F5/4",
             90);
    t.Drums({{0, 51, 62}, {1, 51, 56}, {1.5, 51, 44}, {2, 51, 60}, {3, 51, 56}, {3.5, 51, 44}, {1, 44, 50},
             {3, 44, 50}, {0, 36, 44}, {2.5, 38, 24}});
    return t.Finish();
}

Score CityInMotion() {
    Track t;
    t.spb = 60.0 / 112;
    t.chords = Bars({"D", "A", "Bm", "G", "D", "A", "G", "A", "D", "A", "Bm", "G", "D", "A", "G", "A",
                     "Bm", "G", "D", "A", "Bm", "G", "Em", "A", "D", "A", "G", "D"});
    t.score.Channel(0, 12, 78, 44, 45);  // marimba
    t.score.Channel(1, 45, 64, 84, 45);  // pizzicato strings
    t.score.Channel(2, 25, 70, 60, 40);  // steel guitar
    t.score.Channel(3, 73, 100, 66, 55); // flute
    t.score.Channel(4, 33, 92, 64, 20);  // finger bass
    t.score.Channel(kDrumChannel, 0, 80, 64, 30);
    // Six entries against sixteen notes a bar make the figure drift across the beat until the next
    // chord restarts it.
    t.Arpeggio(0, 62, 0.25, {0, 1, 2, 3, 2, 1}, 64);
    t.Arpeggio(1, 50, 1.0, {0, 2, 1, 2}, 62);
    t.ForChords([&](const Chord& c, double beat) {
        for (double b = 0; b < c.beats - 1e-9; b += 2) {
            const std::vector<int> keys = ChordKeys(c.symbol, 52);
            // Each key starts 0.02 beats after the one below, about 0.011 seconds, like a strummed
            // chord.
            for (std::size_t i = 0; i < keys.size(); ++i) t.Note(beat + b + 0.02 * double(i), 1.6, 2, keys[i], 60);
        }
    });
    t.EighthBass(4, 38, 88);
    const std::string a1 = "F#5/1 A5/1 D6/1 A5/1 C#6/1.5 B5/0.5 A5/2 B5/1 D6/1 F#6/1 D6/1 E6/2 D6/1 B5/1 "
                           "A5/1 F#5/1 A5/1 D6/1 E6/1 C#6/1 A5/2 B5/1 A5/1 G5/1 B5/1 A5/3 r/1 ";
    // This repeats the first section up to its last two bars, which climb instead of resting.
    const std::string a2 = "F#5/1 A5/1 D6/1 A5/1 C#6/1.5 B5/0.5 A5/2 B5/1 D6/1 F#6/1 D6/1 E6/2 D6/1 B5/1 "
                           "A5/1 F#5/1 A5/1 D6/1 E6/1 C#6/1 A5/2 B5/1 D6/1 E6/1 G6/1 F#6/2 E6/2 ";
    const std::string b = "D6/1.5 C#6/0.5 B5/2 D6/1 B5/1 G5/2 F#5/1 A5/1 D6/2 C#6/1 E6/1 A5/2 "
                          "B5/1 C#6/1 D6/1 F#6/1 G6/2 E6/1 D6/1 E6/1 D6/1 B5/1 G5/1 A5/2 C#6/1 E6/1 ";
    const std::string end = "F#6/2 E6/1 D6/1 C#6/2 A5/2 B5/1 D6/1 G6/2 D6/4";
    t.Melody(3, 0, a1 + a2 + b + end, 96);
    t.Drums({{0, 36, 90}, {2, 36, 80}, {2.5, 36, 60}, {1, 38, 76}, {3, 38, 80}, {0, 42, 50}, {0.5, 42, 40},
             {1, 42, 50}, {1.5, 42, 40}, {2, 42, 50}, {2.5, 42, 40}, {3, 42, 50}, {3.5, 46, 44}},
            8);
    return t.Finish();
}

}  // namespace

std::optional<Score> MusicScore(std::string_view track) {
    // Each call composes the track anew. An unknown name gives nullopt, but an unreadable chord in
    // a chart throws.
    if (track == "Bgm1") return MorningAvenue();
    if (track == "Bgm2") return HarbourLights();
    if (track == "Bgm3") return CityInMotion();
    return std::nullopt;
}

}  // namespace veltrane::assets::sound
