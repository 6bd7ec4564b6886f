/*
 * Turns a written tune into a list of sine and noise layers, which LayeredClip then mixes. Score
 * does the work: it splits the melody into eighth-note tokens, converts names to note numbers and
 * then to frequencies, and adds pad, bass and drums bar by bar. The number of chords sets the
 * length, and the melody is fitted into it. Render runs a score to its end in one go, while other
 * callers can step through it.
 */
#include "host/audio/MusicSynth.hpp"

#include "host/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// A pitched note as a few sine partials (fundamental and overtones), all shaped alike.
void AddNote(std::vector<Layer>& out, float hz, float start, float seconds, float volume, float attack,
             float decay, std::initializer_list<float> partials) {
    // Counts up by one per partial: 440 Hz with levels {1, 0.35, 0.12} gives layers at 440, 880
    // and 1320 Hz.
    float harmonic = 1;
    for (float level : partials) {
        Effect e;
        // Equal start and end pitches let SoundSynth::Add take its cheaper steady-sine path.
        e.StartHz = e.EndHz = hz * harmonic;
        e.Seconds = seconds;
        e.Attack = attack;
        e.Decay = decay;
        e.Volume = volume * level;
        e.Delay = start;
        out.push_back(Layer{e, 1});
        harmonic += 1;
    }
}

// Kick on the even beats, snare on the odd ones and a hat on each eighth, counting beats from 0
// across the whole tune.
void AddDrums(std::vector<Layer>& out, float beat, int beats, float volume) {
    const float eighth = beat / 2;
    for (int b = 0; b < beats; ++b) {
        const float at = beat * static_cast<float>(b);
        Effect kick;
        kick.StartHz = 130;
        kick.EndHz = 45;
        kick.Seconds = 0.18f;
        kick.Decay = 1.8f;
        kick.Volume = volume * 1.2f;
        kick.Delay = at;
        if (b % 2 == 0) out.push_back(Layer{kick, 1});
        if (b % 2 == 1) {
            Effect snare;
            snare.Shape = Wave::Noise;
            snare.Seconds = 0.13f;
            snare.Decay = 2.5f;
            snare.LowPassHz = 4500;
            snare.Volume = volume * 0.8f;
            snare.Delay = at;
            // The seed depends on the beat, so successive snares are not the same burst of noise;
            // the hats below do likewise from 101 up.
            out.push_back(Layer{snare, 7u + static_cast<std::uint32_t>(b)});
        }
        for (int h = 0; h < 2; ++h) {
            Effect hat;
            hat.Shape = Wave::Noise;
            hat.Seconds = 0.035f;
            hat.Decay = 3;
            hat.Volume = volume * (h == 0 ? 0.3f : 0.2f);
            hat.Delay = at + eighth * static_cast<float>(h);
            out.push_back(Layer{hat, 101u + static_cast<std::uint32_t>(b * 2 + h)});
        }
    }
}

// Splits at runs of spaces without making empty tokens. The views point into the text, which must
// outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

int MusicSynth::NoteNumber(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // With at least two characters, name[1] can be read below. The one-character tokens "-" and
    // "." end here as -1, which is how Score passes over holds and rests.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int note = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++note, ++i;
    else if (name[i] == 'b') --note, ++i;
    // Exactly one digit must remain. The length is tested first, so "A#" is refused before name[2]
    // is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    // "G#5" gives 12 * 6 + 8 = 80. "Cb4" gives 60 - 1 = 59, the same number as "B3".
    return 12 * (name[i] - '0' + 1) + note;
}

float MusicSynth::Frequency(int noteNumber) {
    // Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so 81 is 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(noteNumber - 69) / 12.0f);
}

// At 120 beats per minute a beat is 0.5 s, so eight chords make a 16 s clip. Bpm must be above
// zero, as it is divided by.
LayeredClip MusicSynth::Score(std::string name, const Tune& tune) {
    const float beat = 60.0f / tune.Bpm;
    const float eighth = beat / 2;
    const int bars = static_cast<int>(tune.Chords.size());
    const std::size_t frames = static_cast<std::size_t>(std::lround(bars * 4 * beat * AudioClip::kSampleRate));
    std::vector<Layer> out;

    // Melody: each note lasts until the next token that is not a hold.
    const std::vector<std::string_view> tokens = Tokens(tune.Melody);
    // Tokens beyond eight per bar are ignored, and a shorter melody leaves the remaining bars to
    // the other parts.
    for (std::size_t i = 0; i < tokens.size() && i < static_cast<std::size_t>(bars * 8); ++i) {
        const int note = NoteNumber(tokens[i]);
        if (note < 0) continue;
        std::size_t length = 1;
        while (i + length < tokens.size() && tokens[i + length] == "-") ++length;
        // The 0.95 leaves a short gap before the next note. In Major, the C5 at token 28 is held
        // by three "-": it starts at 7 s and lasts 4 * 0.25 * 0.95 = 0.95 s.
        AddNote(out, Frequency(note), eighth * static_cast<float>(i), eighth * static_cast<float>(length) * 0.95f,
                tune.MelodyVolume, 0.008f, 1.6f, {1.0f, 0.35f, 0.12f});
    }

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = tune.Chords[static_cast<std::size_t>(bar)];
        const float at = 4 * beat * static_cast<float>(bar);
        const int third = c.Minor ? 3 : 4;
        // The triad an octave above the bass root: 48 with a major third gives 60, 64 and 67, and
        // a minor third makes the middle one 63.
        for (int offset : {12, 12 + third, 19})
            AddNote(out, Frequency(c.Root + offset), at, 4 * beat * 0.98f, tune.PadVolume, 0.25f, 0.6f, {1.0f, 0.2f});
        if (tune.DrivingBass) {
            // Semitones above the root for each eighth: six on the root, then the octave and the
            // fifth.
            static constexpr int kPulse[8] = {0, 0, 0, 0, 0, 0, 12, 7};
            for (int e = 0; e < 8; ++e)
                AddNote(out, Frequency(c.Root + kPulse[e]), at + eighth * static_cast<float>(e), eighth * 0.85f,
                        tune.BassVolume, 0.005f, 1.2f, {1.0f, 0.3f, 0.08f});
        } else {
            static constexpr int kWalk[4] = {0, 7, 12, 7};
            for (int b = 0; b < 4; ++b)
                AddNote(out, Frequency(c.Root + kWalk[b]), at + beat * static_cast<float>(b), beat * 0.9f,
                        tune.BassVolume, 0.008f, 1.0f, {1.0f, 0.3f, 0.05f});
        }
    }
    if (tune.Drums) AddDrums(out, beat, bars * 4, tune.DrumVolume);
    return LayeredClip(std::move(name), std::move(out), frames, 0.7f);
}

AudioClip MusicSynth::Render(std::string name, const Tune& tune) {
    LayeredClip score = Score(std::move(name), tune);
    // Must come before TakeClip, which hands over whatever is in the buffer, scaled or not.
    score.RenderAll();
    return score.TakeClip();
}

Tune MusicSynth::Major() {
    Tune t;
    t.Chords = {{48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false}, {41, false}, {48, false}};
    // The pieces join into one string, so the space at the end of each keeps neighbouring tokens
    // apart. Each piece is one bar of eight tokens.
    t.Melody =
        "E4 - G4 - C5 - G4 - "
        "D4 - G4 - B4 - A4 G4 "
        "A4 - C5 - E5 - D5 C5 "
        "A4 - F4 - C5 - - - "
        "G4 E4 G4 C5 E5 - D5 C5 "
        "B4 - D5 - G4 - B4 - "
        "A4 C5 F5 - E5 - D5 - "
        "C5 - G4 - E4 - C4 -";
    return t;
}

Tune MusicSynth::Minor() {
    Tune t;
    t.Chords = {{45, true}, {41, false}, {48, false}, {40, false}, {45, true}, {50, true}, {40, false}, {45, true}};
    t.Melody =
        "A4 - C5 - E5 - C5 - "
        "F5 - E5 - C5 - A4 - "
        "G4 - C5 - E5 - G5 - "
        "G#5 - B5 - E5 - - - "
        "A5 - E5 - C5 E5 A5 - "
        "F5 - D5 - A4 - D5 F5 "
        "E5 - G#5 - B5 - D6 - "
        "C6 - B5 - A5 - . .";
    t.DrivingBass = true;
    t.MelodyVolume = 0.2f;
    return t;
}

Tune MusicSynth::Mechanics() {
    // Starting from Minor keeps its chords, tempo and driving bass, so both clips have the same
    // length and harmony. The pad remains too, at 0.03 per note.
    Tune t = Minor();
    t.Melody.clear();
    t.PadVolume = 0.03f;
    t.Drums = true;
    return t;
}

}  // namespace host
