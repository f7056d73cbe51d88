/*
 * Checks the text notations for notes, melodies, bass lines, step patterns and chord bars, and the
 * voicing of chords. Two tables drive most of it: one pairs note names with MIDI numbers, the
 * other pairs faulty text with a parser and part of the error it must give. The parsers return
 * false and fill an error string on bad input, otherwise they write to their out-parameters. The
 * single tests at the end check timing, accents, slash chords and inversions.
 */
#include "engine/audio/synth_notation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace engine::synth;

struct NoteCase
{
    const char* text;
    int midi;
    const char* reason;

    friend std::ostream& operator<<(std::ostream& out, const NoteCase& c) { return out << c.text; }
};

// With C4 at 60 and 12 semitones an octave, F#5 is 72 + 6 = 78. The octave number belongs to the
// letter, before the accidental: Cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
const NoteCase kNotes[] = {
    {"C4", 60, "middle C"},
    {"A4", 69, "concert A"},
    {"F#5", 78, "a sharp"},
    {"Bb3", 58, "a flat"},
    {"Cb4", 59, "a flat below C belongs to the octave below"},
    {"B#3", 60, "a sharp above B belongs to the octave above"},
};

class NoteNameTest : public testing::TestWithParam<NoteCase>
{};

TEST_P(NoteNameTest, Parses)
{
    int midi = 0;
    std::string error;
    ASSERT_TRUE(ParseNoteName(GetParam().text, &midi, &error)) << error;
    EXPECT_EQ(midi, GetParam().midi) << GetParam().reason;
}

INSTANTIATE_TEST_SUITE_P(Table, NoteNameTest, testing::ValuesIn(kNotes));

struct BadCase
{
    const char* text;
    // The parsers have different out-parameters, so the small wrappers below give them one
    // signature and drop the parsed result.
    bool (*parse)(std::string_view, std::string*);
    const char* message;

    friend std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.text; }
};

bool Melody(std::string_view text, std::string* error)
{
    Pattern pattern;
    return ParseMelody(text, &pattern, error);
}
bool Bass(std::string_view text, std::string* error)
{
    Pattern pattern;
    return ParseBassLine(text, &pattern, error);
}
bool Steps(std::string_view text, std::string* error)
{
    Pattern pattern;
    return ParseSteps(text, 0.25, &pattern, error);
}
bool Bars(std::string_view text, std::string* error)
{
    std::vector<ChordSpan> spans;
    int bars = 0;
    return ParseChordBars(text, 4, &spans, &bars, error);
}

// Bars count from 1 in messages, so the empty middle bar of "C | | G" is bar 2.
const BadCase kBad[] = {
    {"C5:1 H5:1", Melody, "\"H5\" is not a note name"},
    {"C5 D5:1", Melody, "\"C5\" has no length"},
    {"C5:0", Melody, "no positive length"},
    {"R:1 9:1", Bass, "\"9\" is not a bass degree"},
    {"x..q", Steps, "step 'q'"},
    {"C | | G", Bars, "bar 2 has no chord"},
    {"C | Gzz", Bars, "bar 2: \"Gzz\": unknown chord quality \"zz\""},
    {"F/Q", Bars, "no bass note after the slash"},
};

class BadNotationTest : public testing::TestWithParam<BadCase>
{};

TEST_P(BadNotationTest, SaysWhatIsWrong)
{
    std::string error;
    EXPECT_FALSE(GetParam().parse(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, BadNotationTest, testing::ValuesIn(kBad));

TEST(SynthNotationTest, MelodiesKeepTheirTimingAndSkipRests)
{
    Pattern pattern;
    std::string error;
    // The rest makes no step but still takes time: G5 starts at 1.5 + 0.5 = 2, and the total is 4
    // beats.
    ASSERT_TRUE(ParseMelody("E5:1.5 r:0.5 G5!:2", &pattern, &error)) << error;
    ASSERT_EQ(pattern.m_steps.size(), 2u);
    EXPECT_DOUBLE_EQ(pattern.m_steps[1].m_beat, 2.0);
    EXPECT_GT(pattern.m_steps[1].m_velocity, 1.0f) << "! accents";
    EXPECT_DOUBLE_EQ(pattern.m_lengthBeats, 4.0);
}

TEST(SynthNotationTest, BarsWithTwoChordsShareTheBarAndSlashChordsKeepTheirBass)
{
    std::vector<ChordSpan> spans;
    int bars = 0;
    std::string error;
    // The second bar starts at beat 4 and its two chords get 2 beats each, so C/E starts at 6.
    // Classes count semitones from C: root C is 0, bass E is 4.
    ASSERT_TRUE(ParseChordBars("C | Bb C/E", 4, &spans, &bars, &error)) << error;
    EXPECT_EQ(bars, 2);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_DOUBLE_EQ(spans[2].m_beat, 6.0);
    EXPECT_DOUBLE_EQ(spans[2].m_lengthBeats, 2.0);
    EXPECT_EQ(spans[2].m_chord.m_rootClass, 0);
    EXPECT_EQ(spans[2].m_chord.m_bassClass, 4);
}

TEST(SynthNotationTest, ChordsAreVoicedNearTheCentreInTheClosestInversion)
{
    Chord g;
    std::string error;
    ASSERT_TRUE(ParseChord("G", &g, &error));
    // 55, 59 and 62 average 58.7, 1.3 below the centre of 60. The next inversion up, 59, 62 and
    // 67, averages 62.7 and lies further off.
    const std::vector<int> tones = VoiceChord(g, 60);
    EXPECT_EQ(tones, (std::vector<int>{55, 59, 62})) << "G3 B3 D4 centres on C4 best";
}

} // namespace
