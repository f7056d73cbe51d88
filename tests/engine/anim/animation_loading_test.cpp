/*
 * Checks the loading of animation files from both sides. The first test takes broken clips and
 * controllers from kBrokenFiles, one per case, and expects an error that names the file and the
 * field, with nothing kept in the library. The second loads the game's own content folder and
 * compares it with kContracts, the parameters and states that must be found by name. Both are
 * driven by their tables, so a new case is a new row.
 */
#include "engine/anim/animation_library.h"
#include "engine/anim/animation_service.h"
#include "engine/anim/string_hash.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: isClip chooses between the clip loader and the controller loader, and json
// is the whole text given to it.
struct BrokenFile
{
    bool isClip;
    const char* json;
    /// Must appear in one of the errors: the field path and what is wrong.
    const char* message;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter; without
// it a failed case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenFile& file, std::ostream* out)
{
    *out << file.message;
}

// GoogleTest builds a new fixture for every case, so each broken file meets a library that holds
// nothing but the clip from SetUp.
class BrokenAnimationFileTest : public testing::TestWithParam<BrokenFile>
{
protected:
    // Must be declared before the library, which is constructed from it: members are built in
    // order of declaration and destroyed in reverse.
    engine::BindingRegistry bindings;
    engine::AnimationLibrary library{bindings};

    void SetUp() override
    {
        // The bindings have to be there before the clip is added, since its track names
        // Transform.localScale. The clip is well formed, so its loading shows that the setup works
        // before a broken text is tried.
        engine::AddTransformBindings(bindings);
        ASSERT_TRUE(library
                        .AddClip("pop", R"({"tracks": [{"component": "Transform", "property": "localScale",
            "keys": [{"t": 0, "v": [0, 0, 1]}, {"t": 0.3, "v": [1, 1, 1]}]}]})")
                        .empty());
    }
};

TEST_P(BrokenAnimationFileTest, IsRefusedWithItsFieldNamed)
{
    const BrokenFile& file = GetParam();
    // The last argument is the file name that the errors are expected to start with.
    const auto errors = file.isClip ? library.AddClip("broken", file.json, "broken.json")
                                    : library.AddController("broken", file.json, "broken.json");
    // The errors are joined into one text, so a case passes wherever in the list its message
    // stands and whatever other errors come with it.
    std::string all;
    for (const auto& error : errors)
    {
        all += error.Describe() + "\n";
    }
    EXPECT_NE(all.find(file.message), std::string::npos) << all;
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // first error.
    EXPECT_EQ(all.rfind("broken.json: ", 0), 0u) << "errors name the file";
    // Looks the name up in the library that matches the kind of file; finding anything there means
    // that a refused file was stored all the same.
    EXPECT_EQ(file.isClip ? library.FindClip("broken") != nullptr
                          : library.FindController("broken") != nullptr,
              false)
        << "nothing half-read is kept";
}

// Each message is a fragment, so it may stop before the part that lists limits or choices. 1e400
// is correct JSON grammar but too large for a double, so it is refused by the parser and not by a
// range check. 9223372036854775808 is 2 to the power 63, one more than a signed 64-bit integer can
// hold; its message must quote the number unchanged, which shows that it was not wrapped to a
// negative value on the way. The field "exitTme" is misspelt on purpose, to show that unknown
// fields are errors here.
const BrokenFile kBrokenFiles[] = {
    {false, R"({"layers": [)", "not valid JSON"},
    {true, R"({"length": 1e400})", "not valid JSON"},
    {false, R"({"layers": []})", "layers: must hold at least one layer"},
    {false, R"({"layers": [{"states": []}]})", "layers[0].states: must hold at least one state"},
    {false, R"({"layers": [{"states": [{"name": "A", "clip": "missing"}]}]})",
     "layers[0].states[0].clip: no usable clip named \"missing\""},
    {false, R"({"layers": [{"states": [{"name": "A", "speed": -1}]}]})",
     "layers[0].states[0].speed: must be between"},
    {false, R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "is used by another state"},
    {false,
     R"({"parameters": [{"name": "N", "type": "int", "default": 9223372036854775808}], "layers": [{"states": [{"name": "A"}]}]})",
     "parameters[0].default: must be between -1000000 and 1000000, not 9223372036854775808"},
    {false, R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
     "layers[0].states[0].transitions[0].to: no state named \"B\""},
    {false, R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
     "layers[0].states[0].transitions[0]: needs a condition or an exit time"},
    {false, R"({"layers": [{"states": [{"name": "A"}],
        "anyState": [{"to": "A", "conditions": [{"parameter": "Go"}]}]}]})",
     "layers[0].anyState[0].conditions[0].parameter: no parameter named \"Go\""},
    {false, R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"states": [{"name": "A",
        "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "greater"}]}]}]}]})",
     "conditions[0].mode: does not apply to the parameter \"Go\""},
    {false, R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Go", "type": "int"}],
        "layers": [{"states": [{"name": "A"}]}]})",
     "parameters[1].name: \"Go\" is declared twice"},
    {false, R"({"parameters": [{"name": "N", "type": "number"}], "layers": [{"states": [{"name": "A"}]}]})",
     "parameters[0].type: must be one of"},
    {false, R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "exitTme": 1}]}]}]})",
     "transitions[0].exitTme: is not a known field"},
    {true, R"({"tracks": [{"component": "Transform", "property": "size", "keys": [{"t": 0, "v": 1}]}]})",
     "tracks[0]: no animatable property Transform.size"},
    {true,
     R"({"tracks": [{"component": "Transform", "property": "localScale", "keys": [{"t": 0, "v": [1, 1]}]}]})",
     "tracks[0].keys[0].v: must be an array of 3 numbers"},
    {true, R"({"tracks": [{"component": "Transform", "property": "localScale",
        "keys": [{"t": 0.5, "v": [1, 1, 1]}, {"t": 0.5, "v": [0, 0, 0]}]}]})",
     "tracks[0].keys[1].t: must be later than the time of the key before"},
    {true, R"({"tracks": [{"component": "Object", "property": "active", "keys": [{"t": 0, "v": 0.5}]}]})",
     "tracks[0].keys[0].v: must be 0 or 1"},
    {true, R"({"tracks": [{"component": "Transform", "property": "localScale", "keys": []}]})",
     "tracks[0].keys: must hold at least one key"},
    {true, R"({"length": 0.2, "events": [{"t": 0.5, "method": "Late"}]})", "length: is shorter than"},
    {true, R"({"events": [{"t": 0, "method": "Both", "int": 1, "string": "x"}]})", "takes at most one of"},
};
// Makes one test per row, numbered from 0 in table order, so a row put in the middle shifts the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Files, BrokenAnimationFileTest, testing::ValuesIn(kBrokenFiles));

// What the game's behaviours ask of the shipped controllers: these parameters and states by name.
struct ContentContract
{
    const char* controller;
    // Names in this list must exist as parameters of the trigger type, those in the next one as
    // int parameters. An empty list checks nothing.
    std::vector<const char*> triggers;
    std::vector<const char*> integers;
    std::vector<const char*> states;
};

// A row states the least a controller must offer: parameters or states beyond those listed do not
// fail the test. A name changed in the content has to change here and in the code that asks for
// it.
const ContentContract kContracts[] = {
    {"button", {"Active", "Leaving"}, {}, {"Coming"}},
    {"screen", {"Leaving"}, {}, {}},
    {"panel", {"Leaving"}, {}, {}},
    {"home_decor", {"Active"}, {}, {}},
    {"goal_counter", {"Coming", "ComingChallengeDone", "GainPoint", "ChallengeDone"}, {}, {}},
    {"transition_mask", {}, {"Next"}, {}},
    {"loading_overlay", {"Leaving"}, {}, {}},
    {"island", {"Active", "Coming", "ComingDiscover", "Leaving"}, {}, {}},
    {"goal_display", {"Leaving"}, {}, {}},
    {"switch", {"Coming", "Leaving"}, {}, {}},
    {"push_button", {"Next"}, {}, {}},
    {"drone", {"Next"}, {}, {}},
    {"drone_clamps", {"Next"}, {}, {"Idle", "Coming"}},
    {"hammer", {"Active"}, {}, {"Idle"}},
    {"help_panel", {"Next"}, {}, {}},
    {"gear_arm", {"Active"}, {}, {"Active"}},
    {"turning_face", {"Active"}, {}, {}},
    {"score_panel", {"Coming", "GainPoint", "Leaving"}, {}, {}},
    {"win_banner", {"Coming"}, {}, {}},
    {"gallery_canvas", {"Coming"}, {}, {}},
};

TEST(AnimationContentTest, EveryControllerLoadsAndOffersWhatTheGameUses)
{
    // Built before the service so that it is already there when loading starts, and its text can
    // be shown if the load fails.
    testing_support::LogCapture logs;
    engine::AnimationService service;
    ASSERT_TRUE(service.LoadContent(std::string(GRIBO_SOURCE_DIR) + "/content/anim")) << logs.Dump();
    for (const ContentContract& contract : kContracts)
    {
        const auto controller = service.Library().FindController(contract.controller);
        // An ASSERT, because the pointer is used right below; a missing controller therefore ends
        // the test and the later rows are not checked.
        ASSERT_NE(controller, nullptr) << contract.controller;
        for (const char* name : contract.triggers)
        {
            const int index = controller->FindParameter(engine::StringToHash(name));
            // A missing parameter gives a negative index. The test has to stop here, since the
            // next line would use that index on the vector.
            ASSERT_GE(index, 0) << contract.controller << " has no " << name;
            EXPECT_EQ(controller->m_parameters[index].m_type, engine::ParameterType::Trigger) << name;
        }
        for (const char* name : contract.integers)
        {
            // The same lookup as for triggers, so a parameter that exists with the wrong type
            // passes the index check and fails only on its type.
            const int index = controller->FindParameter(engine::StringToHash(name));
            ASSERT_GE(index, 0) << contract.controller << " has no " << name;
            EXPECT_EQ(controller->m_parameters[index].m_type, engine::ParameterType::Int) << name;
        }
        for (const char* name : contract.states)
        {
            // Only layer 0 is searched. EXPECT is enough here because the index is not used again,
            // so every missing state of the controller is reported.
            EXPECT_GE(controller->FindState(0, engine::StringToHash(name)), 0)
                << contract.controller << " has no state " << name;
        }
    }
}

} // namespace
