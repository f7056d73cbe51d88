// The run's settings on disk and in play: a damaged file moved aside with one warning, a change
// applied at once and read back by the next run, F11 reaching the platform, and nothing written
// while nothing changed.
#include "game/settings/settings_service.h"

#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "game/settings/settings_file.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Gribo {
namespace {

using engine::InputSource;

// Reads in binary so that the text compares byte for byte. A file that cannot be opened gives an
// empty string instead of an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a service
// started next reads the complete file. Earlier content is replaced.
void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsRun : public ::testing::Test
{
protected:
    // Called by each test instead of running in SetUp, so that a test can first put a settings
    // file in the data folder for Load to find. The engine owns the service; the reference lasts
    // as long as the game.
    SettingsService& Start()
    {
        auto& service = game.Engine().AddService(
            std::make_unique<SettingsService>(game.Engine(), game.DataFolder().Path()),
            SettingsService::kPriority);
        service.Load();
        return service;
    }
    std::string File() const { return game.DataFolder().File(kSettingsFileName); }

    // Declared before the game so that it is built first and destroyed last: warnings logged while
    // the game is set up count in the tests too.
    testing_support::LogCapture log;
    testing_support::HeadlessGame game;
};

TEST_F(SettingsRun, ADamagedFileIsMovedAsideWithOneWarningAndTheDefaultsStand)
{
    WriteAll(File(), R"({"display": {"vsync": "sometimes"}})");
    SettingsService& service = Start();
    EXPECT_EQ(service.Current(), GameSettings());
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The suffix goes after the complete file name, and the player's text must be unchanged in the
    // moved file.
    EXPECT_EQ(ReadAll(File() + ".damaged-1"), R"({"display": {"vsync": "sometimes"}})") << "kept as it was";
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("progress", "display.vsync"));
    EXPECT_EQ(game.Input().Tuning(), engine::InputTuning::Defaults());
}

TEST_F(SettingsRun, WithoutAFileTheDefaultsStandAndNothingIsWritten)
{
    SettingsService& service = Start();
    // Gives the service a few frames in which it could write, so the missing file below says
    // something about play and not only about Load.
    game.Step(5);
    EXPECT_EQ(service.Current(), GameSettings());
    EXPECT_EQ(game.Input().Tuning(), engine::InputTuning::Defaults());
    EXPECT_EQ(game.Input().Bindings(), engine::InputBindings::Defaults());
    // Windowed, with vsync on.
    EXPECT_EQ(game.Platform().Display(), (engine::PlatformService::DisplayRequest{false, true}));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsRun, AChangeTakesEffectAtOnceAndTheNextRunReadsItBack)
{
    SettingsService& service = Start();
    service.Change([](GameSettings& settings) {
        settings.m_tuning.Source(InputSource::Gamepad).m_deadZone = 0.4f;
        settings.m_tuning.m_invertY = true;
        settings.m_bindings.BindKey(engine::KeyAction::Up, 1, engine::KeyCode::I);
        settings.m_vsync = false;
    });
    // No frame is stepped after Change, so the input and the platform must have the new values by
    // the time it returns.
    EXPECT_EQ(game.Input().Tuning().Source(InputSource::Gamepad).m_deadZone, 0.4f);
    EXPECT_TRUE(game.Input().Tuning().m_invertY);
    EXPECT_TRUE(game.Input().Bindings().Plays(engine::KeyAction::Up, engine::KeyCode::I));
    EXPECT_FALSE(game.Platform().Display().m_vsync);
    const GameSettings kept = service.Current();

    // Stands for the next run: a new engine, but with the first game's data folder. The first game
    // is still running, so the file must have been written already and not be left for its
    // shutdown. This second service is not added to the engine; Load is called on it directly.
    testing_support::HeadlessGame next;
    SettingsService again(next.Engine(), game.DataFolder().Path());
    again.Load();
    EXPECT_EQ(again.Current(), kept);
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), 0);
}

TEST_F(SettingsRun, F11TurnsFullscreenOnAndOffAndKeepsIt)
{
    Start();
    engine::PlatformEvent f11;
    f11.type = engine::PlatformEvent::Type::KeyDown;
    f11.key = engine::KeyCode::F11;
    game.Platform().QueueEvent(f11);
    game.Step();
    EXPECT_TRUE(game.Platform().Display().m_fullscreen);
    // Read after a single frame, so the key press must also have saved the file within that frame.
    EXPECT_TRUE(ReadSettingsText(ReadAll(File())).m_settings.m_fullscreen);

    // The key is let go before it goes down again, so the second KeyDown is a new press and not a
    // key still held. The event is reused and keeps its F11 key.
    f11.type = engine::PlatformEvent::Type::KeyUp;
    game.Platform().QueueEvent(f11);
    game.Step();
    f11.type = engine::PlatformEvent::Type::KeyDown;
    game.Platform().QueueEvent(f11);
    game.Step();
    EXPECT_FALSE(game.Platform().Display().m_fullscreen);
    EXPECT_FALSE(ReadSettingsText(ReadAll(File())).m_settings.m_fullscreen);
}

TEST_F(SettingsRun, ARefusedFieldIsNamedAndTheRestOfTheFileApplies)
{
    WriteAll(File(), R"({"bindings": {"keys": {"Fire1": ["F12"]}}, "input": {"invertX": true}})");
    SettingsService& service = Start();
    EXPECT_TRUE(std::filesystem::exists(File())) << "not damaged, so not moved";
    EXPECT_TRUE(game.Input().Tuning().m_invertX);
    // Fire1 was the only binding in the file, so refusing it leaves the bindings equal to the
    // defaults, while invertX from the same file applies.
    EXPECT_EQ(service.Current().m_bindings, engine::InputBindings::Defaults());
    EXPECT_TRUE(log.Contains("settings", "bindings.keys.Fire1"));
}

} // namespace
} // namespace Gribo
