/*
 * Turns level objects of the switch family into scene objects, and describes each class to the
 * registry with its name, doc, properties and checks. The switch and the gate are made in build
 * functions, since other objects refer to them. The listener, the closed area and the super bases
 * are made in link functions, which look up objects by level id through Built and so need those to
 * exist already. Behaviours get their references through a Settings struct that is filled before
 * the component is added.
 */
#include "game/devices/switches/switches_prefabs.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/devices/switches/closed_area.h"
#include "game/devices/switches/device_properties.h"
#include "game/devices/switches/super_bases.h"
#include "game/devices/switches/switches_looks.h"
#include "game/devices/switches/trigger_button.h"
#include "game/devices/switches/trigger_button_listener.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

namespace Gribo {
namespace {

using engine::Vector3;

// This list and the next two are both the values a level may hold and the source of enum numbers,
// so their order must match TriggerState, TriggerActivity and ClosedArea::Usage. "Close" is at
// index 1 and TriggerState::Close is 1; swapping the strings would load switches the wrong way
// round without an error.
const std::vector<std::string> kStates = {"Open", "Close"};
const std::vector<std::string> kActivities = {"On", "Off"};
const std::vector<std::string> kUsages = {"Discovery", "InGame"};

engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    // Without an audio service the clip is null and the switch is still built.
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

engine::AudioSource& Source(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    // The source sounds just when the switch plays a one-shot on it, not when the level loads.
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    return source;
}

PlayerState::State Character(const LevelObject& object)
{
    // The index is taken in kAllCharacters even for SuperBases, whose property offers
    // kFoundCharacters. "Super" is 4 in the full list but 3 in the shorter one, so the shorter
    // list would give another character. The full list has to follow the order of
    // PlayerState::State.
    return static_cast<PlayerState::State>(
        devices::EnumIndex(devices::kAllCharacters, object.String("character")));
}

void BuildTriggerButton(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = devices::DeviceRoot(build, object, "Switch " + std::to_string(object.m_id));
    const devices::SwitchLook look = devices::MakeSwitchLook(root.GetTransform());
    auto& head = look.m_head->AddComponent<engine::BoxCollider>();
    // The box stands on the head's origin and reaches 0.3 up: centre 0.15, plus and minus half of
    // 0.3. As a component of the head, it travels with the head when the switch comes out or
    // withdraws.
    head.SetCenter(Vector3(0.0f, 0.15f, 0.0f));
    head.SetSize(Vector3(0.44f, 0.3f, 0.44f));
    auto& animator = root.AddComponent<engine::Animator>();
    // Without an animation service the animator stays without a controller, but the switch is
    // still made.
    if (auto* animation = build.Scene().GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("switch"));
    }
    engine::Engine& engine = build.Scene().GetEngine();
    TriggerButton::Settings settings;
    settings.m_animator = animator;
    settings.m_state = static_cast<TriggerState>(devices::EnumIndex(kStates, object.String("state")));
    settings.m_activity =
        static_cast<TriggerActivity>(devices::EnumIndex(kActivities, object.String("activity")));
    // When the model has no cap the renderer reference stays empty, and the switch toggles without
    // showing its position.
    if (look.m_cap != nullptr)
    {
        settings.m_rendererONOFF = *look.m_cap;
    }
    settings.m_materialON = look.m_materialOn;
    settings.m_materialOFF = look.m_materialOff;
    // The same collider is handed to the behaviour so that Toggle can tell a touch of this head
    // from other contacts.
    settings.m_collider = head;
    settings.m_audioClipON = Clip(engine, "switch_on");
    settings.m_audioClipOFF = Clip(engine, "switch_off");
    settings.m_audioSource = Source(root);
    root.AddComponent<TriggerButton>(settings);
}

void LinkTriggerButtonListener(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        devices::DeviceRoot(build, object, "SwitchListener " + std::to_string(object.m_id));
    engine::SceneObject* button = build.Built(object.Object("button"));
    TriggerButtonListener::Settings settings;
    // A button that was not built leaves m_myButton empty, and the listener then subscribes to
    // nothing.
    if (button != nullptr)
    {
        settings.m_myButton = button->GetComponent<TriggerButton>();
    }
    settings.m_gameObject = build.Built(object.Object("target"));
    root.AddComponent<TriggerButtonListener>(settings);
}

void BuildGate(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = devices::DeviceRoot(build, object, "Gate " + std::to_string(object.m_id));
    // The level's flat size has its y along the world's z. A 2 by 1 gate of height 3, with bricks
    // of 0.5, becomes 2 wide, 1.5 high and 1 deep.
    const Vector3 size(object.m_size.x, kBrickHeight * static_cast<float>(object.Int("height")),
                       object.m_size.y);
    devices::MakeGateLook(root.GetTransform(), size);
    // A wall like the bricks: the hop sees it, the contact sounds know it.
    root.SetLayer(kLevelBricksLayer);
    root.SetTag("stone");
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Raised by half the height so that the box stands on the floor like the look: a gate 1.5 high
    // has its centre at 0.75.
    box.SetCenter(Vector3(0.0f, size.y * 0.5f, 0.0f));
    box.SetSize(size);
    // A gate that does not start active is still fully built, ready for a switch or an area to
    // show it.
    root.SetActive(object.Bool("startActive"));
}

void LinkClosedArea(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        devices::DeviceRoot(build, object, "ClosedArea " + std::to_string(object.m_id));
    ClosedArea::Settings settings;
    // The relation is stored on the gates, so the area finds its walls by scanning the whole file
    // for gates whose area is its own id. An area that no gate names gets an empty list, and its
    // state changes then move nothing.
    for (const LevelObject& other : build.File().m_objects)
    {
        if (other.m_class == "Gate" && other.Object("area") == object.m_id)
        {
            settings.m_allWalls.emplace_back(build.Built(other.m_id));
        }
    }
    settings.m_character = Character(object);
    settings.m_usage = static_cast<ClosedArea::Usage>(devices::EnumIndex(kUsages, object.String("usage")));
    settings.m_go = build.Built(object.Object("hides"));
    root.AddComponent<ClosedArea>(settings);
}

void LinkSuperBases(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        devices::DeviceRoot(build, object, "SuperBases " + std::to_string(object.m_id));
    engine::SceneObject* base = build.Built(object.Object("base"));
    if (base != nullptr)
    {
        // Hidden before SuperBases is added, because its Awake may show the base for a character
        // found earlier; hiding it afterwards would undo that.
        base->SetActive(false);
    }
    // m_playerData is left null, so Awake falls back to the shared store.
    SuperBases::Settings settings;
    settings.m_transformationBase = base;
    settings.m_character = Character(object);
    root.AddComponent<SuperBases>(settings);
}

PrefabClass TriggerButtonClass()
{
    PrefabClass c;
    c.m_name = "TriggerButton";
    c.m_doc = "An on/off switch: out and touchable while the player is the Trigger or the Super, withdrawn "
              "otherwise; each touch toggles it and tells its listeners.";
    c.m_properties = {devices::Enum("state", kStates, "Close", "Open: out at load; Close: withdrawn at load"),
                      devices::Enum("activity", kActivities, "Off", "the switch's position at load")};
    c.m_build = &BuildTriggerButton;
    return c;
}

PrefabClass TriggerButtonListenerClass()
{
    PrefabClass c;
    c.m_name = "TriggerButtonListener";
    c.m_doc =
        "Shows its target while its switch is On and hides it while Off (place it anywhere); the target "
        "keeps its state from the level file until the first toggle.";
    // The button must be a TriggerButton because the link function fetches that component from it;
    // the target is just shown and hidden, so its class is left open.
    c.m_properties = {
        devices::Object("button", "TriggerButton", true, "the switch listened to"),
        devices::Object("target", "", true, "the object shown while On (a gate, a teleporter...)")};
    c.m_link = &LinkTriggerButtonListener;
    return c;
}

PrefabClass GateClass()
{
    PrefabClass c;
    // LinkClosedArea compares m_class with this name; changing it here alone would leave closed
    // areas without walls.
    c.m_name = "Gate";
    c.m_doc = "A rectangle of wall that switches, closed areas and the tile puzzle show and hide.";
    // The area reference is optional: a gate without one can still be the target of a switch
    // listener.
    c.m_properties = {devices::Int("height", 3, 1, 8,
                                   "in bricks of 0.5, standing on the floor (1 and a hole makes a bridge)"),
                      devices::Bool("startActive", true, "stands at load"),
                      devices::Object("area", "ClosedArea", false, "the closed area this gate is a wall of")};
    c.m_build = &BuildGate;
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // Both sides must be positive, as they become the width and depth of the wall and its
        // collider: a 2 by 0 object would have no depth.
        if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
        {
            report.Error(object.m_id, "", "a gate must be a rectangle with a size");
        }
    };
    return c;
}

PrefabClass ClosedAreaClass()
{
    PrefabClass c;
    c.m_name = "ClosedArea";
    c.m_doc = "Its walls (the gates naming it as their area) vanish while the player is its character and "
              "stand for any other.";
    c.m_properties = {
        devices::Enum("character", devices::kAllCharacters, "Harvester", "the character that passes"),
        devices::Enum("usage", kUsages, "InGame",
                      "Discovery: in the level where the character is found, a find from an earlier play "
                      "raises the walls and hides 'hides' at load"),
        devices::Object("hides", "", false,
                        "hidden at load when the character was found before (Discovery)")};
    c.m_link = &LinkClosedArea;
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // ClosedArea::Awake returns early for this pair, so the level is refused here instead of
        // loading an area whose discovery use has no effect.
        if (object.String("usage") == "Discovery" && object.String("character") == "Tutorial")
        {
            report.Error(object.m_id, "usage",
                         "the Tutorial is never found: a Discovery area needs another character");
        }
    };
    return c;
}

PrefabClass SuperBasesClass()
{
    PrefabClass c;
    c.m_name = "SuperBases";
    c.m_doc = "Hides a transformation base until its character is found: shown at load if found earlier, "
              "else a tenth of a second after the player becomes it.";
    // kFoundCharacters leaves the Tutorial out, since it has no found flag for the check at load.
    c.m_properties = {
        devices::Object("base", "TransformationBase", true, "the base hidden at load"),
        devices::Enum("character", devices::kFoundCharacters, "Super", "the character that unlocks it")};
    c.m_link = &LinkSuperBases;
    return c;
}

} // namespace

void RegisterSwitchesPrefabs(PrefabRegistry& registry)
{
    registry.Add(TriggerButtonClass());
    registry.Add(TriggerButtonListenerClass());
    registry.Add(GateClass());
    registry.Add(ClosedAreaClass());
    registry.Add(SuperBasesClass());
}

} // namespace Gribo
