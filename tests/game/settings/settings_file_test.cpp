// The settings file as text: every field through a write and a read, damaged files refused as a
// whole, and values out of range or unknown taken field by field.
#include "game/settings/settings_file.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using engine::InputSource;
using engine::KeyAction;
using engine::KeyCode;

// Sets fields to values that should differ from the defaults, because a field the writer or the
// reader forgot would come back at its default and show up only here. A field added to
// GameSettings needs a line here too, with a value other than its default.
GameSettings Unusual()
{
    GameSettings settings;
    settings.m_tuning.Source(InputSource::Keys) = {2.5f, 0.3f, 0.05f};
    settings.m_tuning.Source(InputSource::Mouse) = {0.5f, 0.0f, 0.2f};
    settings.m_tuning.Source(InputSource::Gamepad) = {1.25f, 0.6f, 0.33f};
    settings.m_tuning.Source(InputSource::Sensors) = {0.75f, 0.9f, 0.1f};
    settings.m_tuning.m_invertX = true;
    settings.m_tuning.m_stickOffset = engine::Vector2(0.1f, -0.2f);
    settings.m_tuning.m_neutralAcceleration = engine::Vector3(0.3f, 0.1f, -0.95f);
    // The 1 is the index of the second of an action's two key slots, so the key in slot 0 is not
    // the one named here.
    settings.m_bindings.BindKey(KeyAction::Left, 1, KeyCode::Q);
    settings.m_bindings.BindKey(KeyAction::Fire1, 1, KeyCode::D);
    settings.m_bindings.BindPad(engine::PadAction::Fire1, engine::GamepadButton::RightShoulder);
    settings.m_fullscreen = true;
    settings.m_vsync = false;
    settings.m_showFps = true;
    settings.m_pauseOnFocusLoss = false;
    settings.m_quality = "medium";
    return settings;
}

TEST(SettingsFileTest, EveryFieldSurvivesAWriteAndARead)
{
    for (const GameSettings& settings : {GameSettings(), Unusual()})
    {
        // The text goes straight from the writer to the reader with no file between them. The
        // comparison below is exact, so fractions such as 0.33f must be written with enough digits
        // to read back as the same float.
        const SettingsRead read = ReadSettingsText(WriteSettingsText(settings));
        EXPECT_TRUE(read.m_damage.empty()) << read.m_damage;
        EXPECT_TRUE(read.m_refused.empty());
        EXPECT_EQ(read.m_settings, settings);
    }
}

TEST(SettingsFileTest, AnEmptyObjectAndUnknownFieldsGiveTheDefaults)
{
    // The second text puts unknown names at three depths: a whole section, a field of "display"
    // and a field of "input.keys". None of them counts as damage, and the known sections around
    // them still give their defaults.
    for (const char* text :
         {"{}", R"({"future": {"x": 1}, "display": {"hdr": true}, "input": {"keys": {"curve": 2}}})"})
    {
        const SettingsRead read = ReadSettingsText(text);
        EXPECT_TRUE(read.m_damage.empty()) << text << ": " << read.m_damage;
        EXPECT_EQ(read.m_settings, GameSettings()) << text;
    }
}

struct DamagedCase
{
    const char* name;
    const char* text;
    // Text the damage message must contain: the file's name when the text as a whole cannot be
    // used, or the dotted path of the field whose type is wrong.
    const char* named;
};

class DamagedSettings : public ::testing::TestWithParam<DamagedCase>
{};

TEST_P(DamagedSettings, AreRefusedAsAWholeForTheDefaults)
{
    const SettingsRead read = ReadSettingsText(GetParam().text);
    // An empty message fails here as well, since no case looks for an empty string.
    EXPECT_NE(read.m_damage.find(GetParam().named), std::string::npos) << read.m_damage;
    // FlagOfTextType shows why this matters: its "fullscreen": true is valid and comes before the
    // bad "vsync", yet it must not survive into the result.
    EXPECT_EQ(read.m_settings, GameSettings());
    EXPECT_TRUE(read.m_refused.empty());
}

// The first three texts do not parse or are not an object; the others parse but hold a value of
// the wrong type or length. A wrong type condemns the file, while a value of the right type that
// is out of range or unknown does not.
const DamagedCase kDamaged[] = {
    {"Empty", "", "Settings.json"},
    {"CutShort", R"({"display": {"vsync": fal)", "Settings.json"},
    {"NotAnObject", "[1, 2]", "Settings.json"},
    {"FlagOfTextType", R"({"display": {"fullscreen": true, "vsync": "no"}})", "display.vsync"},
    {"NumberOfTextType", R"({"input": {"gamepad": {"deadZone": "big"}}})", "input.gamepad.deadZone"},
    {"SectionOfNumberType", R"({"input": 3})", "input"},
    {"KeysNotAList", R"({"bindings": {"keys": {"Left": "A"}}})", "bindings.keys.Left"},
    {"OffsetOfWrongLength", R"({"input": {"stickOffset": [0.1]}})", "input.stickOffset"},
    {"QualityNumber", R"({"quality": 2})", "quality"},
};
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedCase>& test) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and use only letters, digits and underscores.
                             return std::string(test.param.name);
                         });

TEST(SettingsFileTest, OutOfRangeNumbersAreClampedAndUnknownNamesRefusedAlone)
{
    // Sensitivity 40 comes down to the maximum, smoothing -2 goes up to 0, and the offset's 4
    // becomes 1 while its -0.25 stays, so each number is clamped by itself.
    const SettingsRead read = ReadSettingsText(R"({
        "input": {"keys": {"sensitivity": 40, "smoothing": -2, "deadZone": 0.5},
                  "stickOffset": [4, -0.25]},
        "bindings": {"keys": {"Left": ["Escape"], "Right": ["Hyper", "D"], "Up": ["I", "K", "J"],
                              "Down": ["Down", ""]},
                     "gamepad": {"Push": "Z"}},
        "display": {"showFps": true},
        "quality": "ultra"})");
    ASSERT_TRUE(read.m_damage.empty()) << read.m_damage;
    const engine::SourceTuning& keys = read.m_settings.m_tuning.Source(InputSource::Keys);
    EXPECT_EQ(keys.m_sensitivity, engine::SourceTuning::kMaxSensitivity);
    EXPECT_EQ(keys.m_smoothing, 0.0f);
    EXPECT_EQ(keys.m_deadZone, 0.5f);
    EXPECT_EQ(read.m_settings.m_tuning.m_stickOffset, engine::Vector2(1.0f, -0.25f));
    const engine::InputBindings defaults = engine::InputBindings::Defaults();
    const engine::InputBindings& bindings = read.m_settings.m_bindings;
    EXPECT_EQ(bindings.Keys(KeyAction::Left), defaults.Keys(KeyAction::Left)) << "Escape is the game's own";
    // One unknown name refuses the action's whole list: "D" is not taken alone, and both slots
    // keep their defaults.
    EXPECT_EQ(bindings.Keys(KeyAction::Right), defaults.Keys(KeyAction::Right)) << "no such key";
    EXPECT_EQ(bindings.Keys(KeyAction::Up), defaults.Keys(KeyAction::Up)) << "three keys";
    EXPECT_EQ(bindings.Keys(KeyAction::Down), (std::array{KeyCode::Down, KeyCode::Unknown}))
        << "an empty slot";
    EXPECT_EQ(bindings.Pad(engine::PadAction::Push), engine::GamepadButton::B);
    EXPECT_TRUE(read.m_settings.m_showFps) << "the rest of the file is kept";
    EXPECT_EQ(read.m_settings.m_quality, "auto");
    // The five are the lists for Left, Right and Up, the pad's "Z" and the quality "ultra". The
    // three clamped numbers are not counted as refused.
    EXPECT_EQ(read.m_refused.size(), 5u);
}

} // namespace
} // namespace Gribo
