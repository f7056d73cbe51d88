/*
 * Checks the mixer's decibel parameters and the linear gain each group gets from them. A mixer is
 * built from pairs of group name and parent name, and a group's own name is also the name of its
 * level parameter. SetFloat clamps or refuses a value, and GroupGain multiplies the levels from
 * the group up to the root.
 */
#include "engine/audio/audio_mixer.h"

#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

// One write and what must be read back; readDb is not used for an unknown name.
struct SetCase
{
    const char* name;
    float writtenDb;
    bool accepted;
    float readDb;
    const char* reason;

    friend std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.reason; }
};

const SetCase kSetCases[] = {
    {"Music", -12.5f, true, -12.5f, "a known parameter keeps what is written"},
    {"Music", -200.0f, true, -80.0f, "below the floor clamps to -80 dB"},
    {"Music", -std::numeric_limits<float>::infinity(), true, -80.0f, "20 log10(0) is the floor"},
    {"Music", 35.0f, true, 20.0f, "above +20 dB clamps"},
    {"Music", std::numeric_limits<float>::quiet_NaN(), false, 0.0f,
     "not a number is refused, the value stays"},
    {"Volume", -6.0f, false, 0.0f, "an unknown name is refused"},
};

class MixerSetTest : public testing::TestWithParam<SetCase>
{};

TEST_P(MixerSetTest, SetThenGet)
{
    const SetCase& c = GetParam();
    testing_support::LogCapture logs;
    engine::AudioMixer mixer({{"Master", ""}, {"Music", "Master"}});
    EXPECT_EQ(mixer.SetFloat(c.name, c.writtenDb), c.accepted) << c.reason;
    // A value no case writes: if it is still there after GetFloat, an unknown name has left the
    // output untouched.
    float read = 123.0f;
    const bool known = mixer.GetFloat(c.name, read);
    EXPECT_EQ(known, std::string(c.name) != "Volume");
    EXPECT_FLOAT_EQ(read, known ? c.readDb : 123.0f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, MixerSetTest, testing::ValuesIn(kSetCases));

TEST(AudioMixerTest, GainMultipliesDownTheChainAndTheFloorSilencesItsBranchOnly)
{
    engine::AudioMixer mixer({{"Master", ""}, {"Effects", "Master"}, {"Game", "Effects"}, {"UI", "Master"}});
    mixer.SetFloat("Master", -6.0f);
    mixer.SetFloat("Effects", -6.0f);
    // Levels add in decibels: -6 and -6 make -12 dB, a gain of about 0.251.
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Game")), std::pow(10.0f, -12.0f / 20.0f), 1e-6f);
    mixer.SetFloat("Effects", -80.0f);
    // Exact equality is meant. Plain conversion of -80 dB would give 0.0001, but the floor counts
    // as silence.
    EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Game")), 0.0f);
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("UI")), std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
}

TEST(AudioMixerTest, AGroupWithAnUnknownParentHangsUnderTheRoot)
{
    testing_support::LogCapture logs;
    // "Mastr" matches no group. Silencing Master below must then silence Music, which shows that
    // it was hung under the root.
    engine::AudioMixer mixer({{"Master", ""}, {"Music", "Mastr"}});
    EXPECT_LOG(logs, "audio", "parent \"Mastr\" is unknown");
    mixer.SetFloat("Master", -80.0f);
    EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Music")), 0.0f);
}

} // namespace
