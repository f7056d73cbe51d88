/*
 * Reads the short text notation for melodies, bass lines, arpeggios, step patterns and chord bars,
 * and works out pitches and chord voicings. The pattern parsers keep a running beat that starts at
 * 0; a rest moves it on without adding a step, and its final value becomes the pattern's length.
 * ParseMelody and ParseBassLine share ParseTimed, and ParseChordBars builds on ParseChord. The
 * public parsers return false and set error on failure, and their output may then be partly
 * filled.
 */
#include "engine/audio/synth_notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine::synth {
namespace {

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "\"" + std::string(...) in Release.
std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// The words are views into text, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size())
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        {
            ++at;
        }
        const size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])))
        {
            ++at;
        }
        if (at > start)
        {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

bool ParseNumber(std::string_view text, double* value)
{
    const std::string copy(text);
    char* end = nullptr;
    *value = std::strtod(copy.c_str(), &end);
    // The whole text must be a finite number: 1.5x, inf and an empty text fail, though value has
    // been written by then.
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(*value);
}

bool ParsePitchClass(std::string_view text, int* pitchClass, size_t* used)
{
    static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
    {
        return false;
    }
    // Accidentals add up and the result is wrapped into 0..11: Cb is 0 - 1 = -1 and becomes 11, B#
    // is 12 and becomes 0.
    int value = kNatural[text[0] - 'A'];
    size_t at = 1;
    while (at < text.size() && (text[at] == '#' || text[at] == 'b'))
    {
        value += text[at] == '#' ? 1 : -1;
        ++at;
    }
    *pitchClass = ((value % 12) + 12) % 12;
    *used = at;
    return true;
}

// Splits "value:beats" and checks the length.
bool SplitTimed(std::string_view word, std::string_view* value, double* beats, std::string* error)
{
    const size_t colon = word.rfind(':');
    if (colon == std::string_view::npos)
    {
        *error = Quoted(word) + " has no length (write it as value:beats)";
        return false;
    }
    *value = word.substr(0, colon);
    if (!ParseNumber(word.substr(colon + 1), beats) || *beats <= 0.0)
    {
        *error = Quoted(word) + " has no positive length in beats";
        return false;
    }
    return true;
}

// parseValue turns the text before the colon into the step's value. "C4:1 r:0.5 E4!:2" gives C4 at
// beat 0 and E4 at 1.5 with velocity 1.25, in a pattern of 3.5 beats.
template <class ParseValue>
bool ParseTimed(std::string_view text, Pattern* pattern, std::string* error, ParseValue parseValue)
{
    pattern->m_steps.clear();
    double beat = 0.0;
    for (std::string_view word : SplitWords(text))
    {
        std::string_view value;
        double beats = 0.0;
        if (!SplitTimed(word, &value, &beats, error))
        {
            return false;
        }
        float velocity = 1.0f;
        if (!value.empty() && value.back() == '!')
        {
            velocity = 1.25f;
            value.remove_suffix(1);
        }
        if (value != "r")
        {
            int parsed = 0;
            if (!parseValue(value, &parsed, error))
            {
                return false;
            }
            pattern->m_steps.push_back(PatternStep{beat, beats, parsed, velocity});
        }
        beat += beats;
    }
    pattern->m_lengthBeats = beat;
    return true;
}

// The order of the intervals matters: BassTone reads index 1 as the third, 2 as the fifth and 3 as
// the seventh. Ninths are written as 14, not 2, which is how it tells them from a seventh.
const std::map<std::string_view, std::vector<int>>& Qualities()
{
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
    };
    return kQualities;
}

} // namespace

bool ParseNoteName(std::string_view text, int* midi, std::string* error)
{
    int pitchClass = 0;
    size_t used = 0;
    int octave = 0;
    // used is set only once the pitch class is read, so the order of the tests matters. The octave
    // number must reach the end of the text: C and C4x fail here, C-1 fails at the range check.
    const bool ok = ParsePitchClass(text, &pitchClass, &used) && used < text.size() &&
                    std::from_chars(text.data() + used, text.data() + text.size(), octave).ptr ==
                        text.data() + text.size();
    if (!ok || octave < 0 || octave > 8)
    {
        *error = Quoted(text) + " is not a note name (like C4, F#5 or Bb3)";
        return false;
    }
    // Flats and sharps may cross the octave (Cb4 is B3): count from the written letter's C.
    static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7};
    // The letter is not wrapped as in ParsePitchClass, so B#4 is 60 + 11 + 1 = 72, the same as C5.
    const int letter = kNatural[text[0] - 'A'];
    const int accidental =
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(used), '#')) -
        static_cast<int>(std::count(text.begin() + 1, text.begin() + static_cast<long>(used), 'b'));
    *midi = 12 * (octave + 1) + letter + accidental;
    return true;
}

// Am7/G gives root class 9, bass class 7 and the intervals of m7. Without a slash the bass is the
// root.
bool ParseChord(std::string_view text, Chord* chord, std::string* error)
{
    size_t used = 0;
    if (!ParsePitchClass(text, &chord->m_rootClass, &used))
    {
        *error = Quoted(text) + " is not a chord (like C, Am7, F/A)";
        return false;
    }
    std::string_view rest = text.substr(used);
    chord->m_bassClass = chord->m_rootClass;
    if (const size_t slash = rest.find('/'); slash != std::string_view::npos)
    {
        size_t bassUsed = 0;
        if (!ParsePitchClass(rest.substr(slash + 1), &chord->m_bassClass, &bassUsed) ||
            slash + 1 + bassUsed != rest.size())
        {
            *error = Quoted(text) + " has no bass note after the slash";
            return false;
        }
        rest = rest.substr(0, slash);
    }
    const auto quality = Qualities().find(rest);
    if (quality == Qualities().end())
    {
        *error = Quoted(text) + ": unknown chord quality " + Quoted(rest);
        return false;
    }
    chord->m_intervals = quality->second;
    return true;
}

bool ParseMelody(std::string_view text, Pattern* pattern, std::string* error)
{
    return ParseTimed(text, pattern, error, [](std::string_view value, int* midi, std::string* why) {
        return ParseNoteName(value, midi, why);
    });
}

// The steps hold degrees, not pitches; BassTone turns them into notes once the chord under each
// step is known.
bool ParseBassLine(std::string_view text, Pattern* pattern, std::string* error)
{
    static const std::map<std::string_view, int> kDegrees = {{"R", kBassRoot},   {"3", kBassThird},
                                                             {"5", kBassFifth},  {"7", kBassSeventh},
                                                             {"8", kBassOctave}, {"-5", kBassFifthBelow}};
    return ParseTimed(text, pattern, error, [](std::string_view value, int* degree, std::string* why) {
        const auto found = kDegrees.find(value);
        if (found == kDegrees.end())
        {
            *why = Quoted(value) + " is not a bass degree (R 3 5 7 8 -5)";
            return false;
        }
        *degree = found->second;
        return true;
    });
}

// Each word takes stepBeats, so "0 1 2 ." at 0.5 puts steps at 0, 0.5 and 1 in a pattern of 2
// beats. An index may exceed the chord's tones; the arranger wraps it into higher octaves.
bool ParseArpeggio(std::string_view text, double stepBeats, Pattern* pattern, std::string* error)
{
    pattern->m_steps.clear();
    double beat = 0.0;
    for (std::string_view word : SplitWords(text))
    {
        int index = 0;
        if (word != "." && (std::from_chars(word.data(), word.data() + word.size(), index).ptr !=
                                word.data() + word.size() ||
                            index < 0 || index > 15))
        {
            *error = Quoted(word) + " is not a chord-tone index 0..15 (or . for a rest)";
            return false;
        }
        if (word != ".")
        {
            pattern->m_steps.push_back(PatternStep{beat, stepBeats, index, 1.0f});
        }
        beat += stepBeats;
    }
    pattern->m_lengthBeats = beat;
    if (beat == 0.0)
    {
        *error = "the arpeggio is empty";
        return false;
    }
    return true;
}

bool ParseSteps(std::string_view text, double stepBeats, Pattern* pattern, std::string* error)
{
    pattern->m_steps.clear();
    double beat = 0.0;
    for (char c : text)
    {
        // Spaces and bar lines take no time; other white space is reported as an error.
        if (c == ' ' || c == '|')
        {
            continue;
        }
        // 0 marks a rest and -1 a character that is not allowed, so the two tests below can tell
        // them apart.
        const float velocity = c == 'X'   ? 1.25f
                               : c == 'x' ? 1.0f
                               : c == 'o' ? 0.55f
                               : c == '.' ? 0.0f
                                          : -1.0f;
        if (velocity < 0.0f)
        {
            *error = std::string("step '") + c + "' is not one of X x o .";
            return false;
        }
        if (velocity > 0.0f)
        {
            pattern->m_steps.push_back(PatternStep{beat, stepBeats, 0, velocity});
        }
        beat += stepBeats;
    }
    pattern->m_lengthBeats = beat;
    if (beat == 0.0)
    {
        *error = "the step pattern is empty";
        return false;
    }
    return true;
}

// With 4 beats per bar, "C | Am F" gives C at 0 for 4 beats, Am at 4 and F at 6 for 2 each, and 2
// bars.
bool ParseChordBars(std::string_view text, int beatsPerBar, std::vector<ChordSpan>* spans, int* bars,
                    std::string* error)
{
    spans->clear();
    *bars = 0;
    size_t at = 0;
    // at may equal the size, so empty text or a bar line at the end still yields an empty cell and
    // is reported as a bar without a chord.
    while (at <= text.size())
    {
        const size_t bar = text.find('|', at);
        const std::string_view cell =
            text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
        const std::vector<std::string_view> symbols = SplitWords(cell);
        if (symbols.empty())
        {
            *error = "bar " + std::to_string(*bars + 1) + " has no chord";
            return false;
        }
        const double share = static_cast<double>(beatsPerBar) / static_cast<double>(symbols.size());
        for (size_t i = 0; i < symbols.size(); ++i)
        {
            ChordSpan span;
            // Worked out from the bar number rather than summed up, so rounding does not build up
            // from bar to bar.
            span.m_beat = *bars * beatsPerBar + static_cast<double>(i) * share;
            span.m_lengthBeats = share;
            if (!ParseChord(symbols[i], &span.m_chord, error))
            {
                *error = "bar " + std::to_string(*bars + 1) + ": " + *error;
                return false;
            }
            spans->push_back(span);
        }
        ++*bars;
        if (bar == std::string_view::npos)
        {
            break;
        }
        at = bar + 1;
    }
    return true;
}

// Note 69 is 440 Hz and 12 semitones double it: 57 gives 220 Hz.
float MidiToHz(double midi)
{
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69.0) / 12.0));
}

// Tries each inversion in three octaves and keeps the one whose mean pitch lies nearest
// centreMidi. For C major around 67, 64 67 72 wins: its mean is 67.67, against 63.67 for 60 64 67.
// A chord without intervals gives an empty result.
std::vector<int> VoiceChord(const Chord& chord, int centreMidi)
{
    std::vector<int> best;
    double bestDistance = 1e9;
    const int count = static_cast<int>(chord.m_intervals.size());
    for (int octave = -1; octave <= 1; ++octave)
    {
        // The nearest root at or below the centre, then moved by the octave: root class 9 around
        // 67 gives 57. Adding 12 before the second remainder keeps it from being negative.
        const int root = centreMidi - ((centreMidi - chord.m_rootClass) % 12 + 12) % 12 + 12 * octave;
        for (int inversion = 0; inversion < count; ++inversion)
        {
            std::vector<int> tones;
            for (int i = 0; i < count; ++i)
            {
                tones.push_back(root + chord.m_intervals[static_cast<size_t>(i)] + (i < inversion ? 12 : 0));
            }
            // Arpeggio steps count the tones from the lowest, so they must be in order.
            std::sort(tones.begin(), tones.end());
            double mean = 0.0;
            for (int tone : tones)
            {
                mean += tone;
            }
            mean /= count;
            const double distance = std::fabs(mean - centreMidi);
            // Candidates come in order of rising mean pitch, so the margin lets the lower one win
            // a tie despite rounding.
            if (distance < bestDistance - 1e-9)
            {
                bestDistance = distance;
                best = tones;
            }
        }
    }
    return best;
}

} // namespace engine::synth
