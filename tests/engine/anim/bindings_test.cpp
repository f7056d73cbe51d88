/*
 * Checks that clip tracks reach the right property of the right object: a material colour,
 * particle playback, a UI rectangle and image, a child's scale and a child's active flag. Each
 * test builds its objects, attaches an animator whose only state plays one clip, steps to a known
 * time and reads the component itself. Track paths are relative to the animator's object, and a
 * track without a path acts on that object.
 */
#include "tests/engine/anim/anim_fixture.h"

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

class BindingsTest : public anim_test::AnimatorTest
{
protected:
    // Wraps the track's JSON in a clip and a one-state controller, then adds the animator to the
    // object. The clip and controller names are fixed, so a second call within one test would use
    // the same names again.
    engine::Animator& Animate(engine::SceneObject& object, const std::string& track)
    {
        AddClip("clip", R"({"tracks": [)" + track + "]}");
        auto controller =
            AddController("controller", R"({"layers": [{"states": [{"name": "A", "clip": "clip"}]}]})");
        return object.AddComponent<engine::Animator>(controller);
    }
};

TEST_F(BindingsTest, MaterialColourAnimatesTheRenderersOwnInstance)
{
    engine::SceneObject& object = scene.CreateObject("glow");
    const engine::MaterialPtr shared = engine::MakeUnlitMaterial("shared", engine::Color(1.0f));
    auto& renderer = object.AddComponent<engine::MeshRenderer>(nullptr, shared);
    Animate(object, R"({"component": "MeshRenderer", "property": "material.TintRef", "tangents": "linear",
        "keys": [{"t": 0, "v": [1, 1, 1, 1]}, {"t": 1, "v": [1, 0, 0, 0]}]})");
    // Half a second in, green has gone from 1 to 0.5, and so has alpha.
    Step(5, 0.1);
    const int tint = engine::ShaderPropertyToId("TintRef");
    const engine::Color own = renderer.GetMaterial()->GetColor(tint);
    EXPECT_NEAR(own.y, 0.5f, 1e-4f);
    EXPECT_NEAR(own.w, 0.5f, 1e-4f) << "alpha is the fourth channel";
    // The animated colour must land in the renderer's own material; otherwise each object drawn
    // with the shared one would change colour too.
    EXPECT_FALSE(shared->HasColor(tint)) << "the shared material is left alone";
}

TEST_F(BindingsTest, ParticlePlaybackFollowsTheClip)
{
    engine::SceneObject& object = scene.CreateObject("sparks");
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    // Playback starts from a known stop, so the first check does not depend on how a new particle
    // system begins.
    particles.Stop();
    Animate(object, R"({"component": "ParticleSystem", "property": "playing",
        "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}, {"t": 0.8, "v": 0}]})");
    // The keys have no tangents, so each value holds until the next key. The checks fall at 0.3,
    // 0.6 and 0.9 s, clear of the keys at 0.5 and 0.8, where the rounding of summed steps could
    // matter.
    Step(3, 0.1);
    EXPECT_FALSE(particles.IsPlaying());
    Step(3, 0.1);
    EXPECT_TRUE(particles.IsPlaying());
    Step(3, 0.1);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(BindingsTest, UiRectangleMovesAndItsImageFadesInAChild)
{
    engine::SceneObject& screen = scene.CreateObject("screen");
    engine::SceneObject& title = scene.CreateObject("Title", &screen.GetTransform());
    auto& rect = title.AddComponent<engine::RectTransform>();
    auto& image = title.AddComponent<engine::Image>();
    // Alpha starts at 1 and the other channels differ from each other, so a track that wrote the
    // whole colour would show up in x.
    image.m_color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    AddClip("clip", R"({"tracks": [
        {"path": "Title", "component": "RectTransform", "property": "anchoredPosition", "tangents": "linear",
         "keys": [{"t": 0, "v": [0, -100]}, {"t": 1, "v": [0, 0]}]},
        {"path": "Title", "component": "Image", "property": "alpha", "tangents": "linear",
         "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]})");
    auto controller =
        AddController("controller", R"({"layers": [{"states": [{"name": "A", "clip": "clip"}]}]})");
    screen.AddComponent<engine::Animator>(controller);
    // At 0.4 s the position is -100 + 0.4 * 100 = -60 and the alpha is 0.4.
    Step(4, 0.1);
    EXPECT_NEAR(rect.m_anchoredPosition.y, -60.0f, 1e-3f);
    EXPECT_NEAR(image.m_color.w, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(image.m_color.x, 0.2f) << "the alpha track leaves the colour alone";
}

TEST_F(BindingsTest, ChildBuiltAfterTheAnimatorIsFoundAtTheFirstUpdate)
{
    engine::SceneObject& root = scene.CreateObject("root");
    // The track names a child that does not exist yet. Paths must not be resolved, or reported as
    // missing, before the first update.
    Animate(root, R"({"path": "Late", "component": "Transform", "property": "localScale",
        "keys": [{"t": 0, "v": [2, 2, 2]}]})");
    engine::SceneObject& late = scene.CreateObject("Late", &root.GetTransform());
    Step(1);
    EXPECT_FLOAT_EQ(late.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FALSE(logs.Contains("anim", "which is not there")) << logs.Dump();
}

TEST_F(BindingsTest, ActiveFlagOfAChildIsWrittenOnlyWhenItChanges)
{
    engine::SceneObject& root = scene.CreateObject("root");
    engine::SceneObject& mark = scene.CreateObject("Mark", &root.GetTransform());
    Animate(root, R"({"path": "Mark", "component": "Object", "property": "active",
        "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]})");
    Step(1, 0.1);
    EXPECT_FALSE(mark.ActiveSelf());
    // The clip's value is still 0 at 0.2 s, the same as at the last write, so the next step must
    // not write it again and undo this call.
    mark.SetActive(true);
    Step(1, 0.1);
    EXPECT_TRUE(mark.ActiveSelf()) << "code may set it meanwhile";
    // Goes on to 0.7 s, past the key at 0.5 where the track's value becomes 1.
    Step(5, 0.1);
    EXPECT_TRUE(mark.ActiveSelf());
}

} // namespace
