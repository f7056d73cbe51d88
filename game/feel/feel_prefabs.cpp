/*
 * Describes the feel's level classes to the prefab registry and builds their objects into a level.
 * Each class function fills a PrefabClass with properties, a build function and, where the input
 * can be wrong in ways a range cannot catch, a check. The build functions read the properties back
 * by the same strings, so a property renamed in one place must be renamed in the other. Those
 * defined here make a root through Root, then add looks, colliders and behaviours to it; the help
 * panel and its volumes are built by help_panel_build.
 */
#include "game/feel/feel_prefabs.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/feel/bumper.h"
#include "game/feel/feel_looks.h"
#include "game/feel/feel_rig.h"
#include "game/feel/help_panel_build.h"
#include "game/feel/random_poop.h"
#include "game/feel/rotating_transform.h"
#include "game/feel/wall_material.h"
#include "game/level/game_object_and_transform.h"
#include "game/levels/level_build.h"
#include "game/levels/level_file.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

#include <string>

namespace Gribo {
namespace {

using engine::Vector3;

// Common start of the build functions here: the object's id goes into the name and is the key
// under which SetBuilt records the root. The heading is a turn in degrees about the world's up
// axis, so children placed under the root inherit it.
engine::SceneObject& Root(LevelBuild& build, const LevelObject& object, const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name + " " + std::to_string(object.m_id));
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

// Reports an error unless both sides are above zero: a size of (2, 0.5) passes, (2, 0) does not.
// The size's y is the depth along z, not a height.
void RequireRectangle(const LevelObject& object, ValidationReport& report, const char* what)
{
    if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
    {
        report.Error(object.m_id, "", std::string(what) + " must be a rectangle with a size");
    }
}

void BuildBumper(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "Bumper");
    engine::Scene& scene = build.Scene();
    // The kick leans from straight up toward the object's heading (its forward axis).
    engine::SceneObject& kick = scene.CreateObject("Kick", &root.GetTransform());
    // Turning about the local x axis carries up toward forward: a tilt of 0 kicks straight up, 90
    // kicks level along the heading, and the default 35 gives a direction of about (0, 0.82,
    // 0.57).
    kick.GetTransform().SetLocalRotation(engine::AngleAxis(object.Float("tilt"), Vector3(1.0f, 0.0f, 0.0f)));
    feel::MakeBumperLook(root.GetTransform(), kick.GetTransform());

    engine::SceneObject& touch = scene.CreateObject("Touch", &root.GetTransform());
    // The tag sits on the child that holds the collider, not on the root, because BumperControl
    // looks for it on the collider it touches.
    touch.SetTag(feel::kBumperTag);
    auto& box = touch.AddComponent<engine::BoxCollider>();
    // Flush with the floor, like a base: the ball rolls onto it and is kicked.
    box.SetCenter(Vector3(0.0f, -0.025f, 0.0f));
    // With the centre at -0.025 the box spans y from -0.05 to 0, which puts its top face at the
    // root's own height. A different thickness needs the centre moved to minus half of it.
    box.SetSize(Vector3(0.8f, 0.05f, 0.8f));

    auto& bumper = root.AddComponent<Bumper>();
    bumper.m_tr = kick.GetTransform();
    bumper.m_collider = box;
    bumper.m_force = object.Float("force");
    auto& animator = root.AddComponent<engine::Animator>();
    // Without an animation service the animator is still added and handed to the bumper, just with
    // no controller; the audio source below is treated the same way.
    if (auto* animation = root.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("bumper"));
    }
    bumper.m_animator = animator;
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    if (auto* audio = root.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip("bumper"));
    }
    bumper.m_audioSource = source;
}

void BuildRandomDecor(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "RandomDecor");
    std::vector<GameObjectAndTransform> candidates;
    for (engine::SceneObject* candidate : feel::MakeDecorCandidates(root.GetTransform()))
    {
        // All candidates are built up front and start inactive; the whole list goes to RandomPoop,
        // so the choice is not made here.
        candidates.push_back(GameObjectAndTransform{*candidate, candidate->GetTransform()});
    }
    root.AddComponent<RandomPoop>(std::move(candidates));
}

void BuildSpinningDecor(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "SpinningDecor");
    engine::SceneObject& rotor = feel::MakePinwheel(root.GetTransform());
    RotatingTransform::Settings settings;
    settings.m_speed = object.Float("speed");
    settings.m_objectTransform = rotor.GetTransform();
    settings.m_space =
        object.String("space") == "World" ? RotatingTransform::Space::World : RotatingTransform::Space::Self;
    const std::string& axis = object.String("axis");
    // Text other than X or Z ends up as Y, and a space other than World as Self, the same values
    // the class declares as defaults.
    settings.m_axis = axis == "X"   ? RotatingTransform::Axis::X
                      : axis == "Z" ? RotatingTransform::Axis::Z
                                    : RotatingTransform::Axis::Y;
    root.AddComponent<RotatingTransform>(settings);
}

void BuildScrollingDecor(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "ScrollingDecor");
    const std::vector<engine::MeshRenderer*> quads = feel::MakeStream(root.GetTransform(), object.m_size);
    WallMaterial::Settings settings;
    // Relies on MakeStream returning two renderers, since the list's length is not tested before
    // indexing.
    settings.m_quad1Renderer = *quads[0];
    settings.m_quad2Renderer = *quads[1];
    settings.m_speed = object.Float("speed");
    root.AddComponent<WallMaterial>(settings);
}

PrefabClass BumperClass()
{
    PrefabClass c;
    c.m_name = "Bumper";
    c.m_doc = "A spring pad on the floor: the ball that rolls onto it is kicked, leaning toward its heading.";
    c.m_properties = {
        FloatProperty("force", 2.5f, 0.1, 20.0, "impulse of the kick, N*s (the ball weighs 1 kg)"),
        FloatProperty("tilt", 35.0f, 0.0, 90.0,
                      "degrees the kick leans from straight up toward the object's heading")};
    c.m_build = &BuildBumper;
    return c;
}

PrefabClass HelpPanelClass()
{
    PrefabClass c;
    c.m_name = "HelpPanel";
    c.m_doc = "A help panel: opens a while after the level starts and shows its first text; each of its "
              "HelpVolume rectangles the ball rolls into shows the next one, once.";
    c.m_properties = {
        TextProperty("texts", "the texts file: content/texts/help_<texts>.json, 1 to 3 steps"),
        FloatProperty("delay", 1.5f, 0.0, 60.0, "seconds between the level start and the panel")};
    c.m_build = &feel::BuildHelpPanel;
    // Loads the same file through the same function as the build does, so a missing or malformed
    // one is reported against the "texts" property at validation instead of only being logged when
    // the panel is built.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        const feel::HelpTexts texts = feel::LoadHelpTexts(object.String("texts"));
        if (!texts.m_error.empty())
        {
            report.Error(object.m_id, "texts", texts.m_error);
        }
    };
    return c;
}

PrefabClass HelpVolumeClass()
{
    PrefabClass c;
    c.m_name = "HelpVolume";
    c.m_doc = "A rectangle that steps its help panel on when the ball first rolls into it.";
    // Filled in by hand as an object reference limited to HelpPanel. BuildHelpVolume turns the id
    // it holds into the volume's tag, which is the only link between the two.
    PropertyDecl panel;
    panel.m_name = "panel";
    panel.m_type = PropertyType::Object;
    panel.m_default = ObjectRef{};
    panel.m_objectClass = "HelpPanel";
    panel.m_required = true;
    panel.m_doc = "the help panel it steps on";
    c.m_properties = {panel};
    c.m_build = &feel::BuildHelpVolume;
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        RequireRectangle(object, report, "a help volume");
    };
    return c;
}

PrefabClass RandomDecorClass()
{
    PrefabClass c;
    c.m_name = "RandomDecor";
    c.m_doc = "Decor: one of a flower, a rock, a mushroom or a bush, picked at random, at a random heading.";
    c.m_build = &BuildRandomDecor;
    return c;
}

PrefabClass SpinningDecorClass()
{
    PrefabClass c;
    c.m_name = "SpinningDecor";
    c.m_doc = "Decor: a pinwheel whose rotor spins at a constant rate (it stops while the game is paused).";
    // A speed of 90 makes a full turn in 4 seconds, and a negative one turns the other way.
    c.m_properties = {
        FloatProperty("speed", 90.0f, -2000.0, 2000.0, "degrees per second"),
        EnumProperty("axis", {"X", "Y", "Z"}, "Y", "the axis it spins about"),
        EnumProperty("space", {"World", "Self"}, "Self", "whose axes: the world's or the rotor's own")};
    c.m_build = &BuildSpinningDecor;
    return c;
}

PrefabClass ScrollingDecorClass()
{
    PrefabClass c;
    c.m_name = "ScrollingDecor";
    c.m_doc =
        "Decor: a rectangle of flowing stripes on the floor (a stream), drawn only: the ball rolls over it.";
    // At the default 0.001 the stripes need 1000 seconds to move by one tile; at 10 they pass ten
    // tiles a second.
    c.m_properties = {
        FloatProperty("speed", 0.001f, 0.0, 10.0, "texture offset per second (1 = one stripe tile)")};
    c.m_build = &BuildScrollingDecor;
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        RequireRectangle(object, report, "a scrolling decor");
    };
    return c;
}

} // namespace

void RegisterFeelPrefabs(PrefabRegistry& registry)
{
    registry.Add(BumperClass());
    registry.Add(HelpPanelClass());
    registry.Add(HelpVolumeClass());
    registry.Add(RandomDecorClass());
    registry.Add(SpinningDecorClass());
    registry.Add(ScrollingDecorClass());
}

} // namespace Gribo
