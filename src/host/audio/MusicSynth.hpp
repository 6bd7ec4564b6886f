#pragma once
#include "host/audio/AudioClip.hpp"
#include "host/audio/LayeredClip.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// A bar's chord: the bass root as a note number (60 is middle C) and its third.
struct Chord {
    int Root = 48;
    bool Minor = false;
};

// A short looping piece in 4/4: one chord per bar under a melody of eighth notes. The melody
// is written as space-separated tokens, one per eighth: a note name ("E5", "G#4", "Bb3"),
// "-" to hold the previous note, "." for a rest.
struct Tune {
    float Bpm = 120;
    std::vector<Chord> Chords;
    std::string Melody;
    bool DrivingBass = false;  // an eighth-note pulse in place of root and fifth on the beats
    bool Drums = false;
    float MelodyVolume = 0.22f;
    float BassVolume = 0.3f;
    float PadVolume = 0.05f;  // per chord note
    float DrumVolume = 0.3f;
};

// Renders tunes into looping clips: a plucked melody, a round bass, a soft chord pad and
// optional drums. Every note ends inside the loop, so the loop point is seamless. The
// built-in tunes share tempo and length, so they stay in step when played together.
class MusicSynth {
public:
    static AudioClip Render(std::string name, const Tune& tune);
    // The same clip as its layers, to be rendered a piece at a time.
    static LayeredClip Score(std::string name, const Tune& tune);

    static Tune Major();      // bright, in C major
    static Tune Minor();      // tense, in A minor, with a driving bass
    static Tune Mechanics();  // drums and bass only

    // "A4" is 69, "C4" 60, "G#5" 80, "Bb3" 58; -1 when malformed.
    static int NoteNumber(std::string_view name);
    static float Frequency(int noteNumber);
};

}  // namespace host
