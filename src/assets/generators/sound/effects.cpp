// The short clips: one per block type that a selection plays, the star, a click and an alert.
// Each is a motif of General MIDI instruments chosen to suggest its building: a fanfare for the
// city hall, a door chime for homes, a till for shops, clanks for industry, a siren for police.

#include "sounds.h"

#include <functional>
#include <map>
#include <string>

namespace veltrane::assets::sound {
namespace {

// General MIDI programs, 0-based.
enum Program {
    // Each name stands for the number that Instrument passes on as the program, one lower than in
    // lists that count from 1. The enum is unscoped, so a name turns into an int without a cast.
    // It also shares its scope with DrumKey, so a name can appear in just one of the two.
    Piano = 0, ElectricPiano = 4, Celesta = 8, Glockenspiel = 9, MusicBox = 10, Vibraphone = 11, Marimba = 12,
    Xylophone = 13, TubularBells = 14, ChurchOrgan = 19, Accordion = 21, NylonGuitar = 24, SteelGuitar = 25,
    AcousticBass = 32, Pizzicato = 45, Harp = 46, Strings = 48, ChoirAahs = 52, Trumpet = 56, Trombone = 57,
    Tuba = 58, FrenchHorn = 60, BrassSection = 61, TenorSax = 66, BaritoneSax = 67, Flute = 73, Ocarina = 79,
    SquareLead = 80, SawLead = 81, NewAgePad = 88, WarmPad = 89, ChoirPad = 91, Rain = 96, Crystal = 98,
    Atmosphere = 99, SciFi = 103, Banjo = 105, Kalimba = 108, TinkleBell = 112, Agogo = 113, SteelDrums = 114,
    Woodblock = 115, Taiko = 116, MelodicTom = 117, ReverseCymbal = 119, FretNoise = 120, BreathNoise = 121,
    Seashore = 122, BirdTweet = 123, Telephone = 124, Applause = 126,
};

// Drum keys of the General MIDI kit.
enum DrumKey {
    // On the drum channel a key picks an instrument of the kit and not a pitch, which is why Hit
    // takes these numbers directly while Note takes a name such as "C5".
    Kick = 36, Snare = 38, Clap = 39, LowTom = 41, ClosedHat = 42, MidTom = 45, OpenHat = 46, Crash = 49,
    Ride = 51, Tambourine = 54, Cowbell = 56, HighBongo = 60, HighWood = 76, LowWood = 77, OpenTriangle = 81,
    MuteTriangle = 80, Maracas = 70, Claves = 75,
};

// Builds a clip on a few channels with notes named in seconds.
class Clip {
public:
    // The order here is volume, reverb, pan, and the call below swaps the last two because Channel
    // takes pan before reverb. Instrument(0, Celesta, 100, 70) therefore means volume 100 and
    // reverb 70, with the pan left in the middle at 64. Like the other building methods it returns
    // the clip itself, so a recipe can be one chain.
    Clip& Instrument(int channel, int program, int volume = 100, int reverb = 45, int pan = 64) {
        score_.Channel(channel, program, volume, pan, reverb);
        return *this;
    }
    Clip& Drums(int volume = 100, int reverb = 30) {
        // The kit has a channel of its own, so a recipe can add it beside the melodic parts on
        // channels 0 and 1. Program and pan are fixed, and a recipe sets just volume and reverb.
        score_.Channel(kDrumChannel, 0, volume, 64, reverb);
        return *this;
    }
    Clip& Note(int channel, double start, double length, std::string_view name, int velocity = 100) {
        // Add takes the start first and the channel third, unlike the methods of this class. The
        // name must be one that KeyOf can read, since its result goes into the score as it is.
        score_.Add(start, length, channel, KeyOf(name), velocity);
        return *this;
    }
    // Notes one after another, `step` seconds apart, each lasting `length`.
    Clip& Run(int channel, double start, double step, double length, std::initializer_list<std::string_view> names,
              int velocity = 100) {
        // The start times depend on `step` alone, so `length` decides how the notes join. With
        // step 0.07 and length 0.4 they ring over each other like a struck chord; with step 0.12
        // and length 0.11 a gap of 0.01 seconds keeps them apart.
        double t = start;
        for (std::string_view n : names) {
            Note(channel, t, length, n, velocity);
            t += step;
        }
        return *this;
    }
    Clip& Chord(int channel, double start, double length, std::initializer_list<std::string_view> names, int velocity = 90) {
        // The notes share one start and length. The default velocity is 90 instead of the 100 of
        // single notes, so a chord sits a little under a melody unless the recipe says otherwise.
        for (std::string_view n : names) Note(channel, start, length, n, velocity);
        return *this;
    }
    Clip& Hit(double start, int key, int velocity = 100) {
        // A hit has a start but no length to choose: 0.15 seconds is used for the whole kit.
        score_.Add(start, 0.15, kDrumChannel, key, velocity);
        return *this;
    }
    Clip& Tail(double seconds) {
        // This sets the time after the last note and does not add to it, so a second call replaces
        // the first.
        score_.tail = seconds;
        return *this;
    }
    Score Take() {
        // The peak is set here so that the clips share one level, a little under the 0.8 that the
        // music uses. It has to happen before the move, which empties the clip; Take is therefore
        // the last call of a chain. The score comes back by value, so it outlives the temporary
        // Clip() that a recipe starts from.
        score_.peak = 0.7;
        return std::move(score_);
    }

private:
    Score score_;
};

using Recipe = std::function<Score()>;

// The siren swings between two notes, and one repeat is a high and a low note, or two steps.
// Siren(0.18, 2, false) starts notes at 0, 0.18, 0.36 and 0.54 seconds.
Score Siren(double step, int repeats, bool brass) {
    Clip c;
    c.Instrument(0, SawLead, 80, 30);
    for (int i = 0; i < repeats; ++i) {
        // A note fills 95 percent of its step, which leaves a short break before the pitch
        // changes.
        c.Note(0, i * 2 * step, step * 0.95, "B5", 90).Note(0, (i * 2 + 1) * step, step * 0.95, "F#5", 90);
    }
    // The brass needs its own channel because channel 0 already holds the siren's program. Its
    // chord spans the whole siren: with step 0.14 and 3 repeats it lasts 0.84 seconds.
    if (brass) c.Instrument(1, BrassSection, 90).Chord(1, 0, step * 2 * repeats, {"B3", "F#4"}, 70);
    return c.Tail(0.3).Take();
}

// The first phrase of a school bell; middle schools ring it lower.
Score SchoolChime(int program, bool low, bool strings) {
    Clip c;
    c.Instrument(0, program, 100, 60);
    // The low form moves the tune down by a third within the scale, not by a fixed distance: the
    // first note drops four semitones and the other three drop three. In both forms the notes
    // start at 0, 0.22, 0.44 and 0.66 and last 0.5, so they overlap and the last one ends at 1.16.
    if (low) c.Run(0, 0, 0.22, 0.5, {"C5", "A4", "B4", "E4"}, 95);
    else c.Run(0, 0, 0.22, 0.5, {"E5", "C5", "D5", "G4"}, 95);
    // C4 and G4 leave out the third, so the same chord fits under either form of the tune.
    if (strings) c.Instrument(1, Strings, 70, 60).Chord(1, 0, 0.9, {"C4", "G4"}, 60);
    return c.Tail(0.6).Take();
}

// The comparator std::less<> lets find take a string_view directly; with the default comparator
// the lookup would need a std::string first. The keys are the clip names that EffectScore is asked
// for, so renaming one changes which request it answers.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    // The table is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid. It holds functions and not finished scores: a clip is
    // composed when it is asked for, and each request gets a fresh score. Should a key be entered
    // twice, the map keeps just one of the entries and reports nothing.
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"StarClip",
         [] {
             // The run starts notes at 0, 0.07, 0.14 and 0.21, so the bell at 0.28 falls on the
             // next step and sounds like a fifth note of the same run on another instrument.
             return Clip().Instrument(0, Celesta, 100, 70).Instrument(1, TinkleBell, 70, 70)
                 .Run(0, 0, 0.07, 0.4, {"C6", "E6", "G6", "C7"}, 100).Note(1, 0.28, 0.5, "E7", 80).Tail(0.5).Take();
         }},
        {"Click", [] { return Clip().Drums().Hit(0, HighWood, 90).Tail(0.1).Take(); }},
        {"Alert",
         [] {
             // The first note ends at 0.16 and the lower one starts at 0.18, so the two are heard
             // as separate tones.
             return Clip().Instrument(0, SquareLead, 80, 25).Note(0, 0, 0.16, "A5", 100).Note(0, 0.18, 0.26, "E5", 100)
                 .Tail(0.2).Take();
         }},
        {"Gov",
         [] {
             // Three pickup notes at 0, 0.12 and 0.24 lead to 0.36, where the held G5, the brass
             // chord and the crash enter together. A change to the step of the run has to move all
             // three.
             return Clip().Instrument(0, Trumpet).Instrument(1, BrassSection, 90).Drums(80)
                 .Run(0, 0, 0.12, 0.11, {"G4", "C5", "E5"}, 105).Note(0, 0.36, 0.5, "G5", 110)
                 .Chord(1, 0.36, 0.5, {"C4", "E4", "G4"}, 85).Hit(0.36, Crash, 70).Tail(0.5).Take();
         }},
        {"Res",
         [] { return Clip().Instrument(0, MusicBox, 100, 60).Note(0, 0, 0.4, "E6", 100).Note(0, 0.28, 0.6, "C6", 95).Tail(0.5).Take(); }},
        {"Com",
         [] {
             return Clip().Instrument(0, Glockenspiel, 100, 50).Drums(90)
                 .Hit(0, Tambourine, 90).Run(0, 0.05, 0.06, 0.3, {"C7", "E7", "G7"}, 100).Hit(0.22, OpenTriangle, 95)
                 .Tail(0.5).Take();
         }},
        {"Man",
         [] {
             // Taiko is a melodic program on channel 0 and takes a note name, while the cowbell
             // and tom belong to the kit. The last cowbell and the taiko land together at 0.32.
             return Clip().Drums(100, 25).Instrument(0, Taiko, 90, 25)
                 .Hit(0, Cowbell, 100).Hit(0.16, LowTom, 110).Hit(0.32, Cowbell, 90).Note(0, 0.32, 0.3, "C3", 100)
                 .Tail(0.4).Take();
         }},
        {"Office",
         [] {
             // The high and low blocks alternate with gaps of 0.07, 0.06, 0.07 and 0.06 seconds,
             // so the taps are slightly uneven. The bell waits 0.1 seconds after the last of them.
             return Clip().Drums(90, 20).Instrument(0, Glockenspiel, 80, 40)
                 .Hit(0, HighWood, 80).Hit(0.07, LowWood, 70).Hit(0.13, HighWood, 85).Hit(0.2, LowWood, 70)
                 .Hit(0.26, HighWood, 80).Note(0, 0.36, 0.4, "C7", 85).Tail(0.4).Take();
         }},
        {"WindPowerStation",
         [] {
             // A noise program is still played through a key, so the breath gets a note name like
             // any other. The flute's last note ends at 0.7, inside the 0.8 seconds of breath.
             return Clip().Instrument(0, BreathNoise, 100, 70).Instrument(1, Flute, 70, 70)
                 .Note(0, 0, 0.8, "C5", 100).Run(1, 0.1, 0.15, 0.3, {"G5", "A5", "C6"}, 70).Tail(0.5).Take();
         }},
        {"WaterTower",
         [] { return Clip().Instrument(0, Kalimba, 100, 70).Run(0, 0, 0.11, 0.3, {"G6", "D6", "B5", "G5"}, 95).Tail(0.5).Take(); }},
        {"ThermalPowSta",
         [] {
             return Clip().Instrument(0, Tuba, 100, 40).Instrument(1, Taiko, 90, 40)
                 .Note(0, 0, 0.7, "C2", 110).Note(1, 0, 0.4, "C2", 100).Note(1, 0.35, 0.4, "C2", 80).Tail(0.4).Take();
         }},
        {"WaterPlant",
         [] {
             return Clip().Instrument(0, Vibraphone, 100, 60).Instrument(1, Rain, 70, 60)
                 .Run(0, 0, 0.09, 0.35, {"C6", "G5", "E6", "C6"}, 90).Note(1, 0, 0.6, "C5", 70).Tail(0.5).Take();
         }},
        {"NuclearPowSta",
         [] {
             return Clip().Instrument(0, SciFi, 100, 60).Instrument(1, SawLead, 60, 40)
                 .Note(0, 0, 0.7, "C5", 100).Run(1, 0, 0.12, 0.11, {"C4", "G4", "C5", "G5"}, 70).Tail(0.5).Take();
         }},
        {"BigWaterPlant",
         [] {
             // The sixth harp note starts at 5 x 0.06 = 0.3 and lasts 0.4, so the harp and the
             // rain both end at 0.7.
             return Clip().Instrument(0, Harp, 100, 60).Instrument(1, Rain, 70, 60)
                 .Run(0, 0, 0.06, 0.4, {"C5", "E5", "G5", "C6", "E6", "G6"}, 90).Note(1, 0, 0.7, "C5", 70).Tail(0.5).Take();
         }},
        {"TradeCenter",
         [] {
             // The brass doubles the tuba an octave higher, but enters 0.05 seconds later and
             // stops 0.05 earlier, so the low notes open and close the sound.
             return Clip().Instrument(0, Tuba, 110, 60).Instrument(1, BrassSection, 80, 60)
                 .Chord(0, 0, 0.8, {"D2", "A2"}, 110).Chord(1, 0.05, 0.7, {"D3", "A3"}, 70).Tail(0.6).Take();
         }},
        {"Farm",
         [] {
             return Clip().Instrument(0, Banjo, 100, 40).Instrument(1, BirdTweet, 60, 60)
                 .Run(0, 0, 0.1, 0.15, {"G4", "B4", "D5", "G5"}, 95).Note(1, 0.2, 0.4, "C6", 70).Tail(0.4).Take();
         }},
        {"Sawmill",
         [] {
             // Here step and length are equal, so the two lead notes alternate without a gap from
             // 0.05 to 0.35 while the wood blocks strike across them.
             return Clip().Drums(90, 20).Instrument(0, SawLead, 60, 30)
                 .Hit(0, LowWood, 100).Hit(0.12, HighWood, 90).Hit(0.24, LowWood, 100)
                 .Run(0, 0.05, 0.05, 0.05, {"A4", "C5", "A4", "C5", "A4", "C5"}, 60).Tail(0.3).Take();
         }},
        {"FishingPier",
         [] {
             return Clip().Instrument(0, Seashore, 100, 70).Instrument(1, BirdTweet, 70, 70)
                 .Note(0, 0, 0.9, "C5", 90).Note(1, 0.25, 0.35, "E6", 70).Tail(0.5).Take();
         }},
        {"IronMine",
         [] {
             return Clip().Drums(100, 35).Instrument(0, SteelDrums, 80, 40)
                 .Hit(0, OpenTriangle, 100).Note(0, 0, 0.3, "C4", 90).Hit(0.2, LowTom, 100).Hit(0.4, OpenTriangle, 80)
                 .Tail(0.4).Take();
         }},
        {"SiliconMine",
         [] { return Clip().Instrument(0, Crystal, 100, 70).Run(0, 0, 0.1, 0.4, {"E6", "B5", "E6", "G#6"}, 90).Tail(0.5).Take(); }},
        {"OilWell",
         [] {
             // Tuba and claves take turns every 0.15 seconds: tuba at 0 and 0.3, claves at 0.15
             // and 0.45. A tuba note ends just as the next claves hit starts.
             return Clip().Instrument(0, Tuba, 100, 30).Drums(80, 20)
                 .Note(0, 0, 0.15, "F2", 100).Note(0, 0.3, 0.15, "C2", 100).Hit(0.15, Claves, 80).Hit(0.45, Claves, 80)
                 .Tail(0.3).Take();
         }},
        {"FlourMill",
         [] { return Clip().Instrument(0, Accordion, 100, 40).Run(0, 0, 0.14, 0.15, {"C5", "E5", "G5", "E5"}, 90).Tail(0.4).Take(); }},
        {"FurnitureFactory",
         [] {
             // The two knocks are 0.14 apart and the chord follows at 0.28, so it falls on the
             // third beat of the same pulse.
             return Clip().Instrument(0, NylonGuitar, 100, 45).Drums(90, 20)
                 .Hit(0, LowWood, 100).Hit(0.14, LowWood, 90).Chord(0, 0.28, 0.5, {"G3", "D4", "G4", "B4"}, 90).Tail(0.4).Take();
         }},
        {"CanningFactory",
         [] {
             // The tambourine falls 0.06 seconds, half a step, after the first and the last agogo
             // note, which puts it off the beat.
             return Clip().Instrument(0, Agogo, 100, 30).Drums(90, 20)
                 .Run(0, 0, 0.12, 0.1, {"C5", "G4", "C5"}, 95).Hit(0.06, Tambourine, 80).Hit(0.3, Tambourine, 80)
                 .Tail(0.3).Take();
         }},
        {"Refinery",
         [] {
             return Clip().Instrument(0, Atmosphere, 100, 60).Instrument(1, Tuba, 80, 40)
                 .Note(0, 0, 0.7, "D4", 90).Note(1, 0, 0.6, "D2", 90).Tail(0.5).Take();
         }},
        {"SteelWorks",
         [] {
             return Clip().Drums(100, 40).Instrument(0, SteelDrums, 90, 40)
                 .Hit(0, Crash, 80).Hit(0, LowTom, 110).Note(0, 0.1, 0.3, "G3", 90).Hit(0.3, LowTom, 100).Tail(0.5).Take();
         }},
        {"ChipFactory",
         [] { return Clip().Instrument(0, SquareLead, 80, 30).Run(0, 0, 0.07, 0.06, {"C6", "G6", "E6", "C7", "G6"}, 90).Tail(0.3).Take(); }},
        {"CellphoneFactory",
         [] { return Clip().Instrument(0, Telephone, 90, 30).Note(0, 0, 0.5, "C5", 100).Tail(0.3).Take(); }},
        {"CarFactory",
         [] {
             return Clip().Instrument(0, BrassSection, 100, 30).Note(0, 0, 0.14, "F4", 110).Note(0, 0.2, 0.25, "F4", 110)
                 .Tail(0.3).Take();
         }},
        {"SmallBank",
         [] {
             return Clip().Instrument(0, Harp, 100, 60).Instrument(1, Glockenspiel, 70, 60)
                 .Run(0, 0, 0.06, 0.3, {"C6", "E6", "G6"}, 90).Note(1, 0.2, 0.4, "C7", 80).Tail(0.5).Take();
         }},
        {"JewelryFirm",
         [] {
             // The run is on channel 1 here; channel 0 holds the E6 that joins at 0.2, before the
             // run reaches its top note at 0.24.
             return Clip().Instrument(0, Crystal, 100, 70).Instrument(1, Celesta, 80, 70)
                 .Run(1, 0, 0.08, 0.3, {"E6", "G#6", "B6", "E7"}, 85).Note(0, 0.2, 0.5, "E6", 80).Tail(0.6).Take();
         }},
        {"MediaCenter",
         [] {
             return Clip().Instrument(0, Applause, 70, 60).Instrument(1, Trumpet, 90, 50)
                 .Note(0, 0, 0.7, "C5", 80).Run(1, 0, 0.1, 0.1, {"C5", "E5", "G5"}, 100).Tail(0.4).Take();
         }},
        {"HighTechTower",
         [] {
             return Clip().Instrument(0, NewAgePad, 90, 70).Instrument(1, Crystal, 80, 70)
                 .Chord(0, 0, 0.7, {"A4", "E5"}, 80).Run(1, 0.05, 0.1, 0.3, {"A5", "E6", "A6"}, 80).Tail(0.5).Take();
         }},
        {"QuillmoorBank",
         [] { return Clip().Instrument(0, ChurchOrgan, 90, 70).Chord(0, 0, 0.7, {"F3", "C4", "F4", "A4"}, 90).Tail(0.5).Take(); }},
        {"FinancialCenter",
         [] {
             return Clip().Instrument(0, Strings, 100, 60).Instrument(1, Glockenspiel, 70, 60)
                 .Chord(0, 0, 0.7, {"D4", "F#4", "A4"}, 85).Note(1, 0.1, 0.4, "D7", 80).Tail(0.5).Take();
         }},
        {"TechBuilding",
         [] {
             return Clip().Instrument(0, SquareLead, 70, 40).Instrument(1, WarmPad, 80, 60)
                 .Run(0, 0, 0.08, 0.07, {"E5", "B5", "E6"}, 80).Chord(1, 0, 0.7, {"E4", "B4"}, 70).Tail(0.5).Take();
         }},
        {"GlobalCenter",
         [] { return Clip().Instrument(0, ChoirAahs, 100, 70).Chord(0, 0, 0.7, {"C4", "G4", "E5"}, 90).Tail(0.5).Take(); }},
        {"CloudTower",
         [] {
             // The pad has no third; the harp's B5 supplies it and makes the whole a G major
             // chord.
             return Clip().Instrument(0, ChoirPad, 90, 80).Instrument(1, Harp, 80, 70)
                 .Chord(0, 0, 0.7, {"G4", "D5"}, 80).Run(1, 0, 0.07, 0.3, {"G5", "B5", "D6", "G6"}, 80).Tail(0.6).Take();
         }},
        {"Police", [] { return Siren(0.18, 2, false); }},
        {"BigPolice", [] { return Siren(0.14, 3, true); }},
        {"Xiaofangju",
         [] { return Clip().Instrument(0, TubularBells, 100, 40).Run(0, 0, 0.1, 0.1, {"C6", "C6", "C6", "C6", "C6"}, 100).Tail(0.4).Take(); }},
        {"BigXiaofangju",
         [] {
             // Six strokes at 0.09 instead of the five at 0.1 in the entry above make this one
             // denser, and the brass chord tells the two apart further.
             return Clip().Instrument(0, TubularBells, 100, 40).Instrument(1, BrassSection, 80, 40)
                 .Run(0, 0, 0.09, 0.09, {"C6", "C6", "C6", "C6", "C6", "C6"}, 100).Chord(1, 0, 0.5, {"C4", "G4"}, 75)
                 .Tail(0.4).Take();
         }},
        {"Hospital",
         [] { return Clip().Instrument(0, Ocarina, 90, 50).Note(0, 0, 0.14, "A5", 90).Note(0, 0.25, 0.14, "A5", 90).Tail(0.4).Take(); }},
        {"BigHospital",
         [] {
             return Clip().Instrument(0, Ocarina, 90, 50).Instrument(1, WarmPad, 70, 60)
                 .Run(0, 0, 0.2, 0.14, {"A5", "A5", "E6"}, 90).Chord(1, 0, 0.7, {"A3", "E4"}, 60).Tail(0.4).Take();
         }},
        {"ResearchLab",
         [] {
             return Clip().Instrument(0, Vibraphone, 100, 60).Instrument(1, SciFi, 70, 60)
                 .Run(0, 0, 0.08, 0.3, {"D5", "A5", "F6", "D6"}, 90).Note(1, 0, 0.6, "D5", 70).Tail(0.5).Take();
         }},
        {"PrimarySchool", [] { return SchoolChime(TubularBells, false, false); }},
        {"BigPrimarySchool", [] { return SchoolChime(Celesta, false, false); }},
        {"MiddleSchool", [] { return SchoolChime(TubularBells, true, false); }},
        {"BigMiddleSchool", [] { return SchoolChime(TubularBells, true, true); }},
        {"University",
         [] {
             // The organ plays just roots and a fifth, and the choir adds the third, E4. The choir
             // enters at 0.05 and lasts 0.65, so both end at 0.7.
             return Clip().Instrument(0, ChurchOrgan, 80, 70).Instrument(1, ChoirAahs, 90, 70)
                 .Chord(0, 0, 0.7, {"C3", "G3", "C4"}, 80).Chord(1, 0.05, 0.65, {"E4", "G4", "C5"}, 85).Tail(0.6).Take();
         }},
        {"LogisTransSta",
         [] {
             return Clip().Instrument(0, BaritoneSax, 100, 30).Drums(80, 20)
                 .Note(0, 0, 0.22, "C3", 110).Note(0, 0.3, 0.3, "C3", 110).Hit(0, Kick, 80).Tail(0.3).Take();
         }},
        {"BusStop",
         [] {
             return Clip().Instrument(0, TubularBells, 90, 50).Instrument(1, BrassSection, 80, 30)
                 .Note(0, 0, 0.4, "G5", 90).Note(1, 0.3, 0.25, "D4", 100).Tail(0.4).Take();
         }},
        {"SubwayStation",
         [] {
             return Clip().Instrument(0, Vibraphone, 100, 60).Instrument(1, Taiko, 60, 50)
                 .Run(0, 0, 0.18, 0.3, {"E5", "C5", "G4"}, 95).Note(1, 0, 0.6, "C2", 60).Tail(0.5).Take();
         }},
        {"StreetPark",
         [] {
             return Clip().Instrument(0, BirdTweet, 80, 70).Instrument(1, Flute, 80, 60)
                 .Note(0, 0, 0.4, "C6", 80).Run(1, 0.1, 0.12, 0.2, {"G5", "E5", "C6"}, 75).Tail(0.5).Take();
         }},
        {"LeisurePark",
         [] {
             return Clip().Instrument(0, BirdTweet, 80, 70).Instrument(1, Harp, 80, 60)
                 .Note(0, 0.1, 0.5, "D6", 80).Run(1, 0, 0.08, 0.3, {"G4", "B4", "D5", "G5"}, 80).Tail(0.5).Take();
         }},
        {"TechnologyPark",
         [] {
             return Clip().Instrument(0, NewAgePad, 80, 70).Instrument(1, Crystal, 80, 70)
                 .Chord(0, 0, 0.6, {"F4", "C5"}, 70).Run(1, 0, 0.12, 0.3, {"C6", "F6", "A6"}, 80).Tail(0.5).Take();
         }},
        {"Matou",
         [] {
             return Clip().Instrument(0, Tuba, 110, 60).Instrument(1, Seashore, 70, 60)
                 .Note(0, 0, 0.7, "G1", 110).Note(1, 0, 0.8, "C5", 70).Tail(0.5).Take();
         }},
        {"Buoy",
         [] {
             return Clip().Instrument(0, TubularBells, 90, 70).Instrument(1, Seashore, 70, 70)
                 .Note(0, 0, 0.7, "D5", 90).Note(1, 0, 0.8, "C5", 60).Tail(0.6).Take();
         }},
        {"Tunnel",
         [] {
             // Both channels use reverb 100 and the tail is 0.7, the highest values in this table.
             // The second, softer drum note repeats the first like an echo.
             return Clip().Instrument(0, Atmosphere, 90, 100).Instrument(1, Taiko, 70, 100)
                 .Note(0, 0, 0.6, "A3", 90).Note(1, 0, 0.3, "A1", 90).Note(1, 0.35, 0.3, "A1", 60).Tail(0.7).Take();
         }},
    };
    return recipes;
}

}  // namespace

std::optional<Score> EffectScore(std::string_view clip) {
    // The match is exact, including case. Both calls to Recipes return the same static map, which
    // the comparison with end() depends on.
    const auto found = Recipes().find(clip);
    if (found == Recipes().end()) return std::nullopt;
    // Just the recipe that was found runs. An unknown name has already returned nullopt, so the
    // caller can tell it from a clip.
    return found->second();
}

}  // namespace veltrane::assets::sound
