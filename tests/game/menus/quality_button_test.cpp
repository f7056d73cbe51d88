// The settings screen's quality button: each press moves the drawing quality on round the four
// choices, and the label says which is in force.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"
#include "engine/ui/text_label.h"
#include "game/menus/button_set_quality.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QualityButtonTest, PressesGoRoundAutoLowMediumHigh)
{
    engine::Engine engine(1);
    // A render service that has graphics, drawing nowhere.
    auto& render =
        engine.AddService(std::make_unique<engine::RenderService>(engine::MakeHeadlessBackend(), true), 60);
    // Fixes the starting point of the cycle, so the first press must lead to Low.
    render.SetAutomaticQuality();
    engine::SceneObject& object = engine.CreateScene("Menu").CreateObject("BtnQuality");
    auto& label = object.AddComponent<engine::TextLabel>();
    // The button reference is left empty; the test calls NextQuality directly instead of clicking.
    auto& button = object.AddComponent<Gribo::ButtonSetQuality>(Gribo::ButtonRef(),
                                                                engine::Ref<engine::TextLabel>(label));
    engine.Frame(1.0 / 60.0);
    // Kept so that the end of the cycle can be compared with the full caption, including the part
    // in parentheses that the test does not predict.
    const std::string automatic = label.Text();
    // rfind with position 0 can match only at the start, which makes this a "starts with" check.
    EXPECT_EQ(automatic.rfind("Quality: Auto (", 0), 0u) << automatic;

    const char* const expected[] = {"Quality: Low", "Quality: Medium", "Quality: High"};
    for (const char* caption : expected)
    {
        button.NextQuality();
        EXPECT_EQ(label.Text(), caption);
        EXPECT_FALSE(render.QualityIsAutomatic());
    }
    EXPECT_EQ(render.Quality(), engine::QualityLevel::High);
    // The fourth press closes the circle: High goes back to automatic, not to Low, and the caption
    // is the same as at the start.
    button.NextQuality();
    EXPECT_TRUE(render.QualityIsAutomatic());
    EXPECT_EQ(label.Text(), automatic);
}

TEST(QualityButtonTest, WithoutGraphicsSaysSoAndChangesNothing)
{
    engine::Engine engine(1);
    // The false is the only difference in setup from the test above: this service has no graphics.
    auto& render =
        engine.AddService(std::make_unique<engine::RenderService>(engine::MakeHeadlessBackend(), false), 60);
    engine::SceneObject& object = engine.CreateScene("Menu").CreateObject("BtnQuality");
    auto& label = object.AddComponent<engine::TextLabel>();
    auto& button = object.AddComponent<Gribo::ButtonSetQuality>(Gribo::ButtonRef(),
                                                                engine::Ref<engine::TextLabel>(label));
    engine.Frame(1.0 / 60.0);
    button.NextQuality();
    EXPECT_EQ(label.Text(), "Quality: none");
    // The press must leave the level alone, not merely hide a change behind the "none" caption.
    EXPECT_EQ(render.Quality(), engine::QualityLevel::High);
}

} // namespace
