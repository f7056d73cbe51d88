// The text notation of the music files: note names ("C#5", "Bb3"), chord symbols ("Am7", "F/A"),
// timed tokens ("E5:1.5 r:0.5": a value and a length in beats) and drum steps ("x..o x..."). Each
// parser returns false with a short reason in *error, so the file reader can say where it failed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

struct Chord
{
    int m_rootClass = 0;
    /// Semitones above the root, ascending, the root (0) first.
    std::vector<int> m_intervals;
    /// Pitch class the bass plays (the root unless written after a slash).
    int m_bassClass = 0;
};

/// One element of a timed pattern: a value at a beat position (rests are left out).
struct PatternStep
{
    double m_beat = 0.0;
    double m_lengthBeats = 1.0;
    int m_value = 0;
    float m_velocity = 1.0f;
};

struct Pattern
{
    std::vector<PatternStep> m_steps;
    double m_lengthBeats = 0.0;
};

/// Degrees a bass line names, relative to the chord sounding at the time.
enum BassDegree
{
    kBassRoot = 0,
    kBassThird,
    kBassFifth,
    kBassSeventh,
    kBassOctave,
    kBassFifthBelow,
};

/// MIDI number of a note name, C4 = 60.
bool ParseNoteName(std::string_view text, int* midi, std::string* error);
bool ParseChord(std::string_view text, Chord* chord, std::string* error);
/// "C5:1 r:0.5 D5:0.5": note names and rests ("r") with lengths in beats; a trailing "!" accents.
bool ParseMelody(std::string_view text, Pattern* pattern, std::string* error);
/// "R:1 5:0.5 8:0.5 r:1": bass degrees (R 3 5 7 8 -5) with lengths in beats.
bool ParseBassLine(std::string_view text, Pattern* pattern, std::string* error);
/// "0 1 2 1": chord-tone indices (past the chord's size they climb by octaves), one per step.
bool ParseArpeggio(std::string_view text, double stepBeats, Pattern* pattern, std::string* error);
/// "x.o. X...": one character per step: X accent, x hit, o ghost, . rest; spaces and | are ignored.
bool ParseSteps(std::string_view text, double stepBeats, Pattern* pattern, std::string* error);

/// "C | Am F | G": one entry per bar; several chords in a bar share it equally.
struct ChordSpan
{
    double m_beat = 0.0;
    double m_lengthBeats = 0.0;
    Chord m_chord;
};
bool ParseChordBars(std::string_view text, int beatsPerBar, std::vector<ChordSpan>* spans, int* bars,
                    std::string* error);

float MidiToHz(double midi);
/// Chord tones (MIDI numbers) in the inversion and octave that sits closest to centreMidi.
std::vector<int> VoiceChord(const Chord& chord, int centreMidi);

} // namespace engine::synth
