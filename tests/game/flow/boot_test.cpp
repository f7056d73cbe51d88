// The boot screen driven headless: the sensor checks on a desktop and on devices, what is read and
// written, and the cover's fades.
#include "engine/audio/audio_service.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/ui/graphic.h"
#include "game/flow/boot_transition.h"
#include "game/progress/player_data.h"
#include "game/scenes/ui_kit.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Gribo {
namespace {

using testing_support::HeadlessGame;

// Binary mode keeps the bytes as they are, so two reads can be compared for an exact match. A file
// that can't be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

float MixerDb(HeadlessGame& game, const char* parameter)
{
    // Starts at a level no test expects, so a lookup that writes nothing fails the caller's
    // comparison.
    float value = 999.0f;
    game.Audio().Mixer().GetFloat(parameter, value);
    return value;
}

// A save file from an earlier run, with volumes that differ from the mixer's defaults.
void WriteEarlierSave(const HeadlessGame& game)
{
    PlayerData::Settings earlier;
    earlier.m_masterVolumeDb = -12.0f;
    earlier.m_effectsVolumeDb = -7.0f;
    earlier.m_musicVolumeDb = -3.0f;
    // The temporary object is needed only to write the file into the game's data folder. This has
    // to happen before the game starts, because the boot screen reads the save on its way through.
    PlayerData(earlier).InitSaveFile(game.DataFolder().Path());
}

// Looks at the whole parent chain, so an object under a hidden parent counts as inactive. So does
// one that can't be found.
bool IsActive(HeadlessGame& game, const char* path)
{
    engine::SceneObject* object = game.Find("Boot", path);
    return object != nullptr && object->ActiveInHierarchy();
}

TEST(BootTest, DesktopPassesBothChecksReadsTheSaveSetsTheMixerAndOffersPlayAQuarterSecondLater)
{
    HeadlessGame game;
    WriteEarlierSave(game);
    ASSERT_NE(game.Start("Boot"), nullptr);
    game.Step();
    // Taken after the first step, in which the checks run, so the quarter second is measured from
    // there and not from the loading of the scene.
    const double checked = game.GameSeconds();
    ASSERT_TRUE(game.StepUntil([&] { return IsActive(game, "BootCanvas/BtnPlay"); }));
    // The small tolerance absorbs rounding from adding up frame times. The upper bound allows two
    // frames, because the button can appear only on a frame and the predicate is tested once per
    // frame.
    EXPECT_GE(game.GameSeconds() - checked, 0.25 - 1e-6);
    EXPECT_LT(game.GameSeconds() - checked, 0.25 + 2 * HeadlessGame::kFrame);
    EXPECT_FALSE(IsActive(game, "BootCanvas/Face"));
    for (const char* line :
         {"BootCanvas/Intro/Checks/Accelerometer/Sticker", "BootCanvas/Intro/Checks/Gyroscope/Sticker"})
    {
        EXPECT_EQ(game.Find("Boot", line)->GetComponent<engine::Image>()->m_color, ui::palette::kGo) << line;
    }
    EXPECT_FLOAT_EQ(MixerDb(game, "Master"), -12.0f);
    EXPECT_FLOAT_EQ(MixerDb(game, "Effects"), -7.0f);
    // The save has no separate value for the UI group here: it follows the effects volume, -7 dB.
    EXPECT_FLOAT_EQ(MixerDb(game, "UI"), -7.0f);
    EXPECT_FLOAT_EQ(MixerDb(game, "Music"), -3.0f);
    // The saved volumes leave the Game group alone, so it stays at 0 dB.
    EXPECT_FLOAT_EQ(MixerDb(game, "Game"), 0.0f);
}

TEST(BootTest, FirstRunWritesThePlayerSaveFile)
{
    // No earlier save is written in this test, so the file found at the end can only come from the
    // boot itself.
    HeadlessGame game;
    game.Start("Boot");
    game.Step();
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder().File("PlayerData.dat")));
}

// One combination of sensors. The reason is printed when a check fails, so the rule that was
// broken can be read straight from the output.
struct DeviceCase
{
    const char* m_name;
    bool m_accelerometer;
    bool m_gyroscope;
    const char* m_reason;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const DeviceCase& value, std::ostream* out)
{
    *out << value.m_name;
}

class BootOnDeviceTest : public testing::TestWithParam<DeviceCase>
{};

TEST_P(BootOnDeviceTest, ShowsEachSensorAndGoesOnOnlyWithBoth)
{
    const DeviceCase& device = GetParam();
    HeadlessGame::Options options;
    options.m_mobile = true;
    options.m_accelerometer = device.m_accelerometer;
    options.m_gyroscope = device.m_gyroscope;
    HeadlessGame game(options);
    WriteEarlierSave(game);
    // Read before the game starts, to be compared byte for byte once the boot has run.
    const std::string saveBefore = ReadFile(game.DataFolder().File("PlayerData.dat"));
    game.Start("Boot");
    // Long enough for the quarter-second wait and for the cover to lift, so what is still hidden
    // afterwards stays hidden because of the sensors.
    game.Step(90);

    const bool both = device.m_accelerometer && device.m_gyroscope;
    EXPECT_EQ(IsActive(game, "BootCanvas/BtnPlay"), both) << device.m_reason;
    EXPECT_EQ(IsActive(game, "BootCanvas/Face"), !both) << device.m_reason;
    // Follows the gyroscope alone: it is switched on even when a missing accelerometer keeps the
    // game from going on.
    EXPECT_EQ(game.Input().GyroEnabled(), device.m_gyroscope) << device.m_reason;
    const auto sticker = [&](const char* line) {
        return game.Find("Boot", std::string("BootCanvas/Intro/Checks/") + line + "/Sticker")
            ->GetComponent<engine::Image>()
            ->m_color;
    };
    EXPECT_EQ(sticker("Accelerometer"), device.m_accelerometer ? ui::palette::kGo : ui::palette::kDanger);
    EXPECT_EQ(sticker("Gyroscope"), device.m_gyroscope ? ui::palette::kGo : ui::palette::kDanger);
    // The cover still lifts, so the player sees why the game stops.
    EXPECT_FALSE(IsActive(game, "CoverCanvas/Cover")) << device.m_reason;
    // Without both sensors the save is neither read (the mixer keeps its values) nor written.
    EXPECT_FLOAT_EQ(MixerDb(game, "Master"), both ? -12.0f : 0.0f) << device.m_reason;
    // Holds for the row with both sensors too: an existing save is read at boot but not rewritten.
    EXPECT_EQ(ReadFile(game.DataFolder().File("PlayerData.dat")), saveBefore) << device.m_reason;
}

INSTANTIATE_TEST_SUITE_P(Sensors, BootOnDeviceTest,
                         testing::Values(DeviceCase{"Both", true, true, "a phone with both sensors plays"},
                                         DeviceCase{"NoAccelerometer", false, true,
                                                    "no accelerometer: no tilt"},
                                         DeviceCase{"NoGyroscope", true, false, "no gyroscope: no hop"},
                                         DeviceCase{"Neither", false, false, "neither sensor"}),
                         [](const testing::TestParamInfo<DeviceCase>& row) { return row.param.m_name; });

class BootTransitionTest : public testing::Test
{
protected:
    // Builds an image and a cover that fades it. The three colour channels differ from one another
    // so that a test can tell whether a fade changes more than the opacity. With a speed of 2,
    // each frame moves the curve's time by twice the frame's length.
    BootTransition& MakeCover(BootTransition::CurveCalculation mode, float startTime)
    {
        engine::Scene& scene = game.Engine().CreateScene("Cover");
        engine::SceneObject& imageObject = scene.CreateObject("Image");
        image = &imageObject.AddComponent<engine::Image>();
        image->m_color = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
        BootTransition::Settings settings;
        settings.m_imageObject = imageObject;
        settings.m_image = *image;
        settings.m_speed = 2.0f;
        settings.m_curveCalculation = mode;
        settings.m_time = startTime;
        auto& cover = scene.CreateObject("Cover").AddComponent<BootTransition>(settings);
        // The subscription is kept in a member because the events arrive after this function has
        // returned.
        subscription = cover.m_isOver.Subscribe([this](BootTransition::AnimType type, bool value) {
            ended.push_back(type);
            EXPECT_TRUE(value);
        });
        return cover;
    }

    HeadlessGame game;
    engine::Image* image = nullptr;
    std::vector<BootTransition::AnimType> ended;
    // Declared last and so destroyed first, which ends the callback before the list it writes to
    // goes away.
    engine::Subscription subscription;
};

// On the relative curve the start time stands for the opacity already reached. At time 0 a
// fade-out has nothing left to do, even though the image's colour was set up with an alpha of 1.
TEST_F(BootTransitionTest, AFadeOutFromATransparentImageEndsInItsFirstFrameAndHidesTheImage)
{
    BootTransition& cover = MakeCover(BootTransition::CurveCalculation::RelativeToCurveTime, 0.0f);
    cover.FadeOut();
    game.Step();
    EXPECT_FALSE(image->GetObject().ActiveSelf());
    EXPECT_EQ(ended, std::vector{BootTransition::AnimType::FadeOut});
    EXPECT_FALSE(cover.p_isPlaying());
    EXPECT_EQ(cover.p_type(), BootTransition::AnimType::None);
}

TEST_F(BootTransitionTest, OnARelativeCurveAFadeInResumesFromTheOpacityTheFadeOutReached)
{
    BootTransition& cover = MakeCover(BootTransition::CurveCalculation::RelativeToCurveTime, 1.0f);
    cover.FadeOut();
    game.Step(10);
    const float reached = image->m_color.w;
    ASSERT_GT(reached, 0.2f);
    // The two bounds make sure the fade-out is caught partway: ending at either extreme would not
    // tell resuming from restarting.
    ASSERT_LT(reached, 0.9f);
    cover.FadeIn();
    game.Step();
    // One frame adds twice its length to the opacity already reached. A fade-in that restarted
    // would be close to 0 here.
    EXPECT_NEAR(image->m_color.w, reached + 2.0f * HeadlessGame::kFrame, 1e-4f);
    EXPECT_EQ(engine::Vector3(image->m_color), engine::Vector3(0.2f, 0.3f, 0.4f));
    ASSERT_TRUE(game.StepUntil([&] { return !cover.p_isPlaying(); }));
    // Only the fade-in is reported: the fade-out it interrupted never publishes an end.
    EXPECT_EQ(ended, std::vector{BootTransition::AnimType::FadeIn});
    EXPECT_FLOAT_EQ(cover.p_time(), 1.0f);
}

TEST_F(BootTransitionTest, SameCurveForEachTypeFadesOutAsOneMinusTheCurveAndRestartsItsTime)
{
    BootTransition& cover = MakeCover(BootTransition::CurveCalculation::SameForEachType, 0.0f);
    cover.FadeOut();
    game.Step();
    // In this mode the time runs from 0 upwards for a fade-out as well, and the opacity is one
    // minus the curve. After one frame the time is twice the frame's length, and the opacity is 1
    // less that amount.
    EXPECT_NEAR(image->m_color.w, 1.0f - 2.0f * HeadlessGame::kFrame, 1e-4f);
    ASSERT_TRUE(game.StepUntil([&] { return !cover.p_isPlaying(); }));
    EXPECT_EQ(ended, std::vector{BootTransition::AnimType::FadeOut});
    // The time is back at its start once the fade has ended, unlike the relative mode, where it
    // stays at the end it reached.
    EXPECT_FLOAT_EQ(cover.p_time(), 0.0f);
}

} // namespace
} // namespace Gribo
