/*
 * Builds the note lists that a synthesiser plays. Phrase walks a text token by token, has KeyOf
 * turn each note name into a MIDI key, converts beats to seconds and stores the result through
 * Score::Add. It returns the beat it reached, so a caller can chain phrases. A bad token throws,
 * and the notes added before it stay in the score.
 */
#include "score.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace veltrane::assets::sound {

void Score::Channel(int channel, int program, int volume, int pan, int reverb, int chorus) {
    channels.push_back({channel, program, volume, pan, reverb, chorus});
}

void Score::Add(double start, double length, int channel, int key, int velocity) {
    notes.push_back({start, length, channel, key, velocity});
}

double Score::End() const {
    double end = 0;
    // Notes may overlap and come in any order, so all are compared; a score without notes ends at
    // 0.
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    return end;
}

int KeyOf(std::string_view name) {
    // Offsets count from C because octave numbers change at C, which puts A and B at the top of
    // their octave.
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int key = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++key;
        ++i;
    } else if (name[i] == 'b') {
        --key;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The whole rest of the name must be a number, so "C4x" is refused.
    if (ec != std::errc() || end != name.data() + name.size()) return -1;
    // "F#3" gives 5 + 1 + 12 * 4 = 54, and "Bb5" gives 11 - 1 + 12 * 6 = 82.
    const int midi = key + 12 * (octave + 1);
    return midi >= 0 && midi <= 127 ? midi : -1;
}

double Phrase(Score& score, int channel, double startBeat, double secondsPerBeat, std::string_view text, int velocity,
              double legato, int transpose) {
    double beat = startBeat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos >= text.size()) break;
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const std::size_t slash = token.rfind('/');
        double beats = 0;
        if (slash == std::string_view::npos) throw std::runtime_error("no length in note " + std::string(token));
        const std::string lengthText(token.substr(slash + 1));
        try {
            beats = std::stod(lengthText);
        } catch (const std::exception&) {
            throw std::runtime_error("bad length in note " + std::string(token));
        }
        std::string_view notes = token.substr(0, slash);
        if (notes != "r") {
            if (notes.starts_with("[") && notes.ends_with("]")) notes = notes.substr(1, notes.size() - 2);
            std::size_t p = 0;
            // The test is <= so that an empty piece still reaches KeyOf and is refused: "[C4,]"
            // throws instead of passing as a single note.
            while (p <= notes.size()) {
                std::size_t comma = notes.find(',', p);
                if (comma == std::string_view::npos) comma = notes.size();
                const int key = KeyOf(notes.substr(p, comma - p));
                if (key < 0) throw std::runtime_error("bad note " + std::string(token));
                // Legato shortens only the sound, not the step to the next token. At 0.5 seconds
                // per beat and legato 0.92, "C4/2" on beat 4 starts at 2 s and lasts 0.92 s, and
                // the next token starts on beat 6. Notes of a chord share one start.
                score.Add(beat * secondsPerBeat, beats * secondsPerBeat * legato, channel, key + transpose, velocity);
                p = comma + 1;
            }
        }
        beat += beats;
    }
    return beat;
}

}  // namespace veltrane::assets::sound
