/*
 * Lays out a piece as timed notes for the synthesiser. Run walks the form section by section, and
 * ArrangePart turns a part's pattern and the section's chords into notes according to the kind of
 * part. Beats inside a section are counted from its start and get sectionBeat added; EmitHz then
 * applies swing, random spread and tempo. The notes share one random sequence, so adding a note
 * changes the jitter of those emitted after it.
 */
#include "engine/audio/synth_music.h"

#include <cmath>

namespace engine::synth {
namespace {

class Arranger
{
public:
    // Seeds the random sequence from the piece's name, so a piece gets the same jitter each time
    // it is arranged. The piece is held by reference and must outlive the arranger.
    explicit Arranger(const PieceDesc& piece) : _piece(piece), _beatSeconds(60.0 / piece.m_tempoBpm)
    {
        _random = 2166136261U;
        for (char c : piece.m_name)
        {
            _random = (_random ^ static_cast<uint8_t>(c)) * 16777619U;
        }
    }

    SoundDesc Run()
    {
        SoundDesc sound;
        sound.m_name = _piece.m_name;
        sound.m_channels = 2;
        sound.m_loop = true;
        sound.m_durationSeconds = PieceSeconds(_piece);
        sound.m_peak = _piece.m_peak;
        sound.m_reverb = _piece.m_reverb;
        double sectionBeat = 0.0;
        for (const std::string& name : _piece.m_form)
        {
            const SectionDesc& section = _piece.m_sections.at(name);
            for (const PartDesc& part : _piece.m_parts)
            {
                const auto pattern = part.m_patterns.find(name);
                if (pattern != part.m_patterns.end() && part.m_voice)
                {
                    ArrangePart(part, pattern->second, section, sectionBeat, sound.m_notes);
                }
            }
            sectionBeat += section.m_bars * _piece.m_beatsPerBar;
        }
        for (const PartDesc& part : _piece.m_parts)
        {
            if (part.m_voice)
            {
                sound.m_voices.push_back(part.m_voice);
            }
        }
        return sound;
    }

private:
    void ArrangePart(const PartDesc& part, const Pattern& pattern, const SectionDesc& section,
                     double sectionBeat, std::vector<NoteEvent>& notes)
    {
        const double sectionBeats = section.m_bars * _piece.m_beatsPerBar;
        switch (part.m_kind)
        {
        // A melody plays once from the section's start; it is neither repeated nor cut at the
        // section's end.
        case PartKind::Melody:
            for (const PatternStep& step : pattern.m_steps)
            {
                Emit(part, sectionBeat + step.m_beat, step.m_lengthBeats, step.m_value + part.m_transpose,
                     step.m_velocity, notes);
            }
            break;
        // A pad holds each chord for its whole span. The pattern's steps are not read, but the
        // part still needs an entry for the section to be played at all.
        case PartKind::Pad:
            for (const ChordSpan& span : section.m_chords)
            {
                for (int tone : VoiceChord(span.m_chord, 12 * (part.m_octave + 1) + 7))
                {
                    Emit(part, sectionBeat + span.m_beat, span.m_lengthBeats, tone, 1.0f, notes);
                }
            }
            break;
        case PartKind::Arpeggio:
            for (const ChordSpan& span : section.m_chords)
            {
                const std::vector<int> tones = VoiceChord(span.m_chord, 12 * (part.m_octave + 1) + 7);
                const auto count = static_cast<int>(tones.size());
                // The pattern starts afresh on each chord. Its length must be above zero, or at
                // would never advance. The small margin keeps rounding from starting one more pass
                // at the very end.
                for (double at = 0.0; at < span.m_lengthBeats - 1e-9; at += pattern.m_lengthBeats)
                {
                    for (const PatternStep& step : pattern.m_steps)
                    {
                        // Breaking off here relies on the steps being in order of beat.
                        if (at + step.m_beat >= span.m_lengthBeats - 1e-9)
                        {
                            break;
                        }
                        // Indices past the last tone climb by octaves: with three tones, 4 gives
                        // tone 1 raised by 12.
                        const int tone =
                            tones[static_cast<size_t>(step.m_value % count)] + 12 * (step.m_value / count);
                        Emit(part, sectionBeat + span.m_beat + at + step.m_beat, step.m_lengthBeats, tone,
                             step.m_velocity, notes);
                    }
                }
            }
            break;
        case PartKind::Stabs:
            Repeat(pattern, sectionBeats, [&](const PatternStep& step, double beat) {
                for (int tone : VoiceChord(ChordAt(section, beat), 12 * (part.m_octave + 1) + 7))
                {
                    Emit(part, sectionBeat + beat, step.m_lengthBeats, tone, step.m_velocity, notes);
                }
            });
            break;
        case PartKind::Bass:
            Repeat(pattern, sectionBeats, [&](const PatternStep& step, double beat) {
                Emit(part, sectionBeat + beat, step.m_lengthBeats,
                     BassTone(ChordAt(section, beat), step.m_value, part.m_octave), step.m_velocity, notes);
            });
            break;
        case PartKind::Drums:
            Repeat(pattern, sectionBeats, [&](const PatternStep& step, double beat) {
                EmitHz(part, sectionBeat + beat, step.m_lengthBeats, part.m_frequencyHz, step.m_velocity,
                       notes);
            });
            break;
        }
    }

    // Calls back with beats counted from the section's start and drops steps at or past its end. A
    // pattern of 3 beats in a section of 4 starts again at 3, where only steps before its beat 1
    // still sound.
    template <class Call> static void Repeat(const Pattern& pattern, double sectionBeats, Call call)
    {
        for (double at = 0.0; at < sectionBeats - 1e-9; at += pattern.m_lengthBeats)
        {
            for (const PatternStep& step : pattern.m_steps)
            {
                if (at + step.m_beat < sectionBeats - 1e-9)
                {
                    call(step, at + step.m_beat);
                }
            }
        }
    }

    // Finds the last span that starts at or before the beat. The spans must be in order, and there
    // must be at least one, since front is read first.
    static const Chord& ChordAt(const SectionDesc& section, double beat)
    {
        const ChordSpan* found = &section.m_chords.front();
        for (const ChordSpan& span : section.m_chords)
        {
            if (span.m_beat <= beat + 1e-9)
            {
                found = &span;
            }
        }
        return found->m_chord;
    }

    // Root and octave follow the slash bass, the other degrees the chord's root. For F/A in octave
    // 2, bass is 45 and root 41, so the fifth is 48 and the octave 57.
    static int BassTone(const Chord& chord, int degree, int octave)
    {
        const int bass = 12 * (octave + 1) + chord.m_bassClass;
        const int root = 12 * (octave + 1) + chord.m_rootClass;
        const auto interval = [&](size_t index, int fallback) {
            return index < chord.m_intervals.size() ? chord.m_intervals[index] : fallback;
        };
        switch (degree)
        {
        case kBassThird:
            return root + interval(1, 4);
        case kBassFifth:
            return root + interval(2, 7);
        case kBassSeventh:
            // An interval of 12 or more, such as the 14 of add9, is no seventh, so 10 is used
            // instead.
            return root +
                   (chord.m_intervals.size() > 3 && chord.m_intervals[3] < 12 ? chord.m_intervals[3] : 10);
        case kBassOctave:
            return bass + 12;
        case kBassFifthBelow:
            return root + interval(2, 7) - 12;
        default:
            return bass;
        }
    }

    // Moves only beats that end in one half. Full swing adds 1/6, so 0.5 becomes 0.667, the last
    // third of the beat; 0.25 and 0.75 stay put.
    double Swung(double beat) const
    {
        const double within = beat - std::floor(beat);
        return std::fabs(within - 0.5) < 1e-6 ? beat + _piece.m_swing / 6.0 : beat;
    }

    float NextRandom()
    {
        _random = _random * 1664525U + 1013904223U;
        return static_cast<float>(_random >> 8) / 8388608.0f - 1.0f;
    }

    void Emit(const PartDesc& part, double beat, double lengthBeats, int midi, float velocity,
              std::vector<NoteEvent>& notes)
    {
        EmitHz(part, beat, lengthBeats, MidiToHz(midi), velocity, notes);
    }

    void EmitHz(const PartDesc& part, double beat, double lengthBeats, float frequencyHz, float velocity,
                std::vector<NoteEvent>& notes)
    {
        // Both draws are made even when a spread is 0, so changing one spread leaves the random
        // values of the other as they were.
        const double jitter = NextRandom() * _piece.m_humanizeMs / 1000.0;
        const float loudness = 1.0f + NextRandom() * _piece.m_humanizeVelocity;
        const double start = Swung(beat) * _beatSeconds + jitter;
        NoteEvent note = MakeNote(*part.m_voice, start, lengthBeats * _beatSeconds * part.m_gate, frequencyHz,
                                  velocity * part.m_velocity * loudness);
        note.m_seed = static_cast<uint32_t>(notes.size()) + 1U;
        notes.push_back(note);
    }

    const PieceDesc& _piece;
    double _beatSeconds;
    uint32_t _random;
};

} // namespace

// Repeated names count each time: 16 bars of 4 beats at 120 bpm last 64 * 60 / 120 = 32 seconds.
double PieceSeconds(const PieceDesc& piece)
{
    double beats = 0.0;
    for (const std::string& name : piece.m_form)
    {
        const auto section = piece.m_sections.find(name);
        if (section != piece.m_sections.end())
        {
            beats += section->second.m_bars * piece.m_beatsPerBar;
        }
    }
    return beats * 60.0 / piece.m_tempoBpm;
}

SoundDesc Arrange(const PieceDesc& piece)
{
    return Arranger(piece).Run();
}

} // namespace engine::synth
