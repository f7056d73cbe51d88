// The game's own sound bank, read from content/sound, and how broken sound files are reported.
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_music.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

const engine::SoundBank& GameBank()
{
    static engine::SoundBank bank;
    // Loads the bank once, on the first call, and shares it between the tests, since rendering it
    // for each would be slow. The bank is declared first because this initialiser fills it.
    static const engine::SoundBankLoad load = [] {
        testing_support::LogCapture quiet;
        return bank.Load(GRIBO_SOURCE_DIR "/content/sound");
    }();
    // Checked on every call, not just the first, so each test that uses the bank fails when the
    // load had errors.
    EXPECT_TRUE(load.Ok()) << (load.m_errors.empty() ? "" : load.m_errors.front());
    return bank;
}

// The jump across the loop point, against the biggest sample-to-sample step found inside the clip
// (ignoring the loudest 0.1 %): a click stands out from both.
double LoopJumpRatio(const engine::AudioClip& clip)
{
    // Samples are interleaved, so the previous sample of the same channel lies `channels` places
    // back; comparing direct neighbours in a stereo clip would measure left against right. The
    // clip needs at least two frames, or there are no steps to pick from.
    const auto& s = clip.Samples();
    const size_t channels = static_cast<size_t>(clip.Channels());
    std::vector<int> steps;
    for (size_t i = channels; i < s.size(); ++i)
    {
        steps.push_back(std::abs(s[i] - s[i - channels]));
    }
    std::sort(steps.begin(), steps.end());
    // With 10000 sorted steps this picks index 9990, passing over the 9 largest, so a few hard
    // attacks can't raise the limit and hide a click. The floor of 1 keeps a constant clip from
    // dividing by zero.
    const double typical = std::max(1, steps[steps.size() * 999 / 1000]);
    double jump = 0.0;
    for (size_t c = 0; c < channels; ++c)
    {
        // Compares the first frame with the last one, channel by channel, and keeps the worst. A
        // jump of 150 against a typical step of 200 gives 0.75; above 1.0 the seam is rougher than
        // the clip itself.
        jump = std::max(jump, std::fabs(static_cast<double>(s[c]) - s[s.size() - channels + c]));
    }
    return jump / typical;
}

const char* const kMusic[] = {"music_home", "music_map", "music_level", "music_gallery"};

class GameMusicTest : public testing::TestWithParam<const char*>
{};

TEST_P(GameMusicTest, IsLongStereoLoudEnoughAndLoopsWithoutAClick)
{
    const engine::ClipPtr clip = GameBank().Find(GetParam());
    // Asserted rather than expected, because the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->LengthSeconds(), 30.0);
    EXPECT_EQ(clip->Channels(), 2);
    // Compares by magnitude, so a peak on the negative side counts too. The samples widen to int
    // before std::abs, so even -32768 has a valid magnitude.
    const auto loudest = *std::max_element(clip->Samples().begin(), clip->Samples().end(),
                                           [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(loudest), 16000) << "normalised to its peak, well below clipping";
    EXPECT_LT(std::abs(loudest), 32000);
    EXPECT_LE(LoopJumpRatio(*clip), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, GameMusicTest, testing::ValuesIn(kMusic));

TEST(GameSoundBankTest, HasEverySoundTheGameAsksFor)
{
    const char* const kEffects[] = {
        "coin",        "knock_wood",    "knock_stone", "knock_metal", "knock_glass", "knock_rubber",
        "rolling",     "ceiling_touch", "crack_1",     "crack_2",     "crack_3",     "crack_4",
        "click",       "click_back",    "whoosh",      "error",       "victory",     "objective_complete",
        "teleport",    "drone_hum",     "switch_on",   "switch_off",  "smash",       "splash",
        "respawn_puff"};
    for (const char* name : kEffects)
    {
        const engine::ClipPtr clip = GameBank().Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->FrameCount(), 0u) << name;
    }
    // Clips that repeat must also pass the seam check. Both names are in the list above, whose
    // assertion ends the test if one is missing, so Find can't return null here.
    for (const char* loop : {"rolling", "drone_hum"})
    {
        EXPECT_LE(LoopJumpRatio(*GameBank().Find(loop)), 1.0) << loop;
    }
}

TEST(GameSoundBankTest, MusicRenderedInRunsOfTimeEqualsMusicRenderedWhole)
{
    engine::synth::VoiceDesc voice;
    voice.m_oscillators.push_back({engine::synth::Wave::Saw});
    // A long release makes the notes overlap: each sounds for 0.3 s plus a 0.8 s tail. The last
    // starts at 39 * 0.1 - 0.01 = 3.89 s and so rings to about 4.99 s, past the 4 s end, which
    // puts the handling of tails under test as well.
    voice.m_envelope.m_releaseSeconds = 0.8f;
    engine::synth::SoundDesc sound;
    sound.m_name = "runs";
    sound.m_loop = true;
    sound.m_durationSeconds = 4.0;
    sound.m_channels = 2;
    for (int i = 0; i < 40; ++i)
    {
        // Notes with tails past the end, and one starting before the start.
        sound.m_notes.push_back(
            engine::synth::MakeNote(voice, i * 0.1 - 0.01, 0.3, 200.0f + 10.0f * i, 0.2f));
    }
    const engine::ClipPtr whole = engine::synth::RenderSound(sound, 44100);
    std::vector<engine::synth::PartialRender> parts;
    for (size_t part = 0; part < 5; ++part)
    {
        // Each call renders one of five parts of the same sound. All five go to MixParts, in
        // order, and together must give what RenderSound makes in one go.
        parts.push_back(engine::synth::RenderPart(sound, 44100, part, 5));
    }
    const engine::ClipPtr split = engine::synth::MixParts(sound, 44100, parts);
    // The loop below indexes both clips by the length of the first, so equal sizes are a
    // precondition.
    ASSERT_EQ(whole->Samples().size(), split->Samples().size());
    int worst = 0;
    for (size_t i = 0; i < whole->Samples().size(); ++i)
    {
        worst = std::max(worst, std::abs(whole->Samples()[i] - split->Samples()[i]));
    }
    // One 16-bit step of difference is accepted, so the two ways need not round alike. A missing
    // or doubled note would differ by far more.
    EXPECT_LE(worst, 1);
}

// One faulty effects.json and the text its error must contain. The stream operator makes a failing
// test show the reason instead of the raw bytes of the struct.
struct BrokenCase
{
    const char* effects;
    const char* message;
    const char* reason;

    friend std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.reason; }
};

// Each row has one fault and names its sound "bad", which the test looks up afterwards to see that
// it was left out. "beep" is the one voice the test defines. Messages are matched as substrings,
// so a row may leave out the file name.
const BrokenCase kBroken[] = {
    {R"({"sounds": [{"name": "bad", "notes": [{"voice": "pluk"}]}]})",
     "effects.json: sounds[0].notes[0].voice: unknown voice \"pluk\"", "a misspelt voice"},
    {R"({"sounds": [{"name": "bad", "notes": [{"voice": "beep", "note": "Q9"}]}]})",
     "sounds[0].notes[0].note: \"Q9\" is not a note name", "a wrong note name"},
    {R"({"sounds": [{"name": "bad", "loop": true, "notes": [{"voice": "beep"}]}]})",
     "sounds[0].duration: a looping sound needs its duration", "a loop without a length"},
    {R"({"sounds": [{"name": "bad", "peak": 3, "notes": [{"voice": "beep"}]}]})",
     "sounds[0].peak: must be between 0 and 1, not 3", "a value out of range"},
    {R"({"sounds": [{"name": "bad", "channels": 9223372036854775808, "notes": [{"voice": "beep"}]}]})",
     "sounds[0].channels: must be between 1 and 2, not 9223372036854775808",
     "2^63 does not wrap to a negative number"},
    {R"({"sounds": [{"name": "bad", "peek": 0.5, "notes": [{"voice": "beep"}]}]})",
     "effects.json: sounds[0].peek: is not a known field", "a misspelt field"},
    {R"({"sounds": [{"name": "bad", "notes": []}]})", "sounds[0].notes: a sound needs at least one note",
     "no notes"},
    {R"({"sounds": [{"name": "bad", "notes": [{"voice": "beep"}]}, )", "effects.json: not valid JSON",
     "a cut file"},
};

class BrokenBankTest : public testing::TestWithParam<BrokenCase>
{};

TEST_P(BrokenBankTest, NamesTheFieldAndKeepsTheGoodSounds)
{
    testing_support::TempDir dir;
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before Load reads it.
    std::ofstream(dir.File("bank.json"))
        << R"({"voices": ["voices.json"], "effects": ["good.json", "effects.json"]})";
    std::ofstream(dir.File("voices.json")) << R"({"voices": {"beep": {"oscillators": [{"wave": "sine"}]}}})";
    std::ofstream(dir.File("good.json")) << R"({"sounds": [{"name": "good", "notes": [{"voice": "beep"}]}]})";
    std::ofstream(dir.File("effects.json")) << GetParam().effects;
    // The capture has to exist before Load, which logs the errors as it meets them.
    testing_support::LogCapture logs;
    engine::SoundBank bank;
    const engine::SoundBankLoad load = bank.Load(dir.Path());
    // front() on an empty vector is undefined, so the test must stop here if nothing was reported.
    ASSERT_FALSE(load.m_errors.empty()) << GetParam().reason;
    EXPECT_NE(load.m_errors.front().find(GetParam().message), std::string::npos) << load.m_errors.front();
    EXPECT_LOG(logs, "audio", GetParam().message);
    EXPECT_NE(bank.Find("good"), nullptr) << "the sounds that read well still load";
    EXPECT_EQ(bank.Find("bad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenBankTest, testing::ValuesIn(kBroken));

TEST(SoundBankTest, AMisspeltKeyOrAWrongTypeInTheBankNamesTheFile)
{
    // The first bank misspells "effects" as "effect"; the second is valid JSON but an array where
    // an object is needed.
    for (const char* bank :
         {R"({"voices": ["voices.json"], "effect": ["effects.json"]})", R"(["voices.json"])"})
    {
        testing_support::TempDir dir;
        std::ofstream(dir.File("bank.json")) << bank;
        std::ofstream(dir.File("voices.json")) << R"({"voices": {}})";
        engine::SoundBank sounds;
        const engine::SoundBankLoad load = sounds.Load(dir.Path());
        ASSERT_FALSE(load.m_errors.empty()) << bank;
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the file name.
        EXPECT_EQ(load.m_errors.front().rfind("bank.json: ", 0), 0u) << load.m_errors.front();
    }
}

TEST(SoundBankTest, APieceLongerThanAnEffectMayBeIsReportedAndLeftOut)
{
    testing_support::TempDir dir;
    std::ofstream(dir.File("bank.json"))
        << R"({"voices": ["voices.json"], "music": ["long.json", "short.json"]})";
    std::ofstream(dir.File("voices.json")) << R"({"voices": {"beep": {"oscillators": [{"wave": "sine"}]}}})";
    // 400 sections of 16 bars at 20 beats a minute: hours of sound, gigabytes if rendered.
    std::string form;
    for (int i = 0; i < 400; ++i)
    {
        // The separator goes before every entry but the first, since JSON allows no trailing
        // comma.
        form += std::string(i == 0 ? "" : ", ") + "\"A\"";
    }
    std::ofstream(dir.File("long.json"))
        << R"({"name": "long", "tempo": 20, "sections": {"A": "C | C | C | C | C | C | C | C | C | C | C | C | C | C | C | C"},)"
        << R"("form": [)" << form << R"(], "parts": [{"kind": "pad", "voice": "beep"}]})";
    std::ofstream(dir.File("short.json"))
        << R"({"name": "short", "sections": {"A": "C"}, "form": ["A"], "parts": [{"kind": "pad", "voice": "beep"}]})";
    testing_support::LogCapture logs;
    engine::SoundBank bank;
    // At four beats a bar, 400 * 16 bars are 25600 beats of 3 s, over 21 hours. The length must
    // therefore be judged before any rendering, or this call would hardly return.
    const engine::SoundBankLoad load = bank.Load(dir.Path());
    EXPECT_LOG(logs, "audio", "long.json: form: the piece lasts");
    EXPECT_EQ(bank.Find("long"), nullptr);
    EXPECT_NE(bank.Find("short"), nullptr) << "the other pieces still load";
}

TEST(SoundBankTest, AMissingFolderAndAnUnknownNameAreReported)
{
    testing_support::LogCapture logs;
    engine::SoundBank bank;
    const engine::SoundBankLoad load = bank.Load("/nonexistent/sound");
    // Exactly one error: without bank.json there is no list of further files to complain about.
    ASSERT_EQ(load.m_errors.size(), 1u);
    EXPECT_NE(load.m_errors.front().find("bank.json: cannot be read"), std::string::npos);
    // Asking for an unknown sound returns null and logs it, so a wrong name shows up without
    // stopping the game.
    EXPECT_EQ(bank.Clip("coin"), nullptr);
    EXPECT_LOG(logs, "audio", "no sound of that name");
}

} // namespace
