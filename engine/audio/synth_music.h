// A piece of music for the synthesiser: sections of chord bars played in a given order, and parts
// (melody, chords as pads, arpeggios or stabs, bass line, drums) that each give their pattern per
// section. Arrange lays the parts out as notes over the whole piece, which loops seamlessly.
#pragma once

#include "engine/audio/synth_notation.h"
#include "engine/audio/synth_sound.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::synth {

enum class PartKind
{
    Melody,
    Pad,
    Arpeggio,
    Stabs,
    Bass,
    Drums,
};

struct PartDesc
{
    PartKind m_kind = PartKind::Melody;
    std::shared_ptr<const VoiceDesc> m_voice;
    /// Chords: the octave their voicing centres on. Bass: its octave.
    int m_octave = 4;
    /// Melody: semitones added to every note.
    int m_transpose = 0;
    float m_velocity = 1.0f;
    /// Fraction of each step or note the sound is held.
    float m_gate = 0.9f;
    /// Drums: the pitch every hit plays.
    float m_frequencyHz = 100.0f;
    /// The part's pattern in each section it plays in (a section without one is silent).
    std::map<std::string, Pattern> m_patterns;
};

struct SectionDesc
{
    int m_bars = 0;
    std::vector<ChordSpan> m_chords;
};

struct PieceDesc
{
    std::string m_name;
    float m_tempoBpm = 100.0f;
    int m_beatsPerBar = 4;
    /// 0 straight .. 1 triplet feel for the off-beat eighths.
    float m_swing = 0.0f;
    /// Random timing spread (milliseconds) and loudness spread (fraction) that keep it alive.
    float m_humanizeMs = 0.0f;
    float m_humanizeVelocity = 0.0f;
    float m_peak = 0.6f;
    ReverbDesc m_reverb;
    std::map<std::string, SectionDesc> m_sections;
    std::vector<std::string> m_form;
    std::vector<PartDesc> m_parts;
};

double PieceSeconds(const PieceDesc& piece);
/// The piece as one looping stereo sound.
SoundDesc Arrange(const PieceDesc& piece);

} // namespace engine::synth
