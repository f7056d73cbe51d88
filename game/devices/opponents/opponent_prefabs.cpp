/*
 * Builds opponents and their trigger volumes from level objects in two passes. The build pass
 * makes the scene objects, each opponent's body inactive and beside a separate base object; the
 * link pass adds the Opponent and TriggerOpponent components, which refer to other objects. Bases
 * are found again by name, "OpponentBase " plus the id, so that string must stay the same in both
 * passes. The first trigger linked also creates the manager, and each trigger carries its own list
 * of bases in the same file order.
 */
#include "game/devices/opponents/opponent_prefabs.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/method_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/devices/gears/creature_build.h"
#include "game/devices/model_look.h"
#include "game/devices/opponents/opponent.h"
#include "game/devices/opponents/opponent_manager.h"
#include "game/devices/opponents/trigger_opponent.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"
#include "game/player/player_tags.h"
#include "game/prefabs/level_rig.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {
namespace {

using engine::Vector3;

// Shared by the opponents' settings and by the tagging of the player in LinkOpponentTrigger, so
// that the two agree.
constexpr const char* kPlayerTag = "Player";
// Doubles as the test for whether the manager exists, so no other scene object may take this name
// before the triggers are linked.
constexpr const char* kManagerName = "Opponents";
// Sizes the collider, the burst's sphere and the height of the start base, so the three change
// together.
constexpr float kRadius = 0.3f;

// The "opponent" model: a red ball with spikes and two pale eyes on its top, a creature from above.
engine::SceneObject& MakeOpponentLook(engine::Transform& parent)
{
    engine::SceneObject& graphics = parent.GetObject().GetScene().CreateObject("Graphics", &parent);
    devices::AddModel(graphics.GetTransform(), "opponent");
    return graphics;
}

// Sets up an effect that waits for code to play it: no loop, no play on awake, no steady emission,
// just one burst of 24 particles, which is also the cap in m_maxParticles. Raising the burst means
// raising the cap too.
engine::ParticleSystem& AddDestructionBurst(engine::SceneObject& parent)
{
    engine::SceneObject& object = parent.GetScene().CreateObject("Burst", &parent.GetTransform());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_main.m_duration = 0.6f;
    system.m_main.m_loop = false;
    system.m_main.m_playOnAwake = false;
    system.m_main.m_startLifetime = engine::MinMaxFloat(0.4f, 0.7f);
    system.m_main.m_startSpeed = engine::MinMaxFloat(2.0f, 4.0f);
    system.m_main.m_startSize = engine::MinMaxFloat(0.08f, 0.16f);
    system.m_main.m_startColor = engine::MinMaxColor(ui::palette::kDanger, ui::palette::kPink);
    system.m_main.m_gravityModifier = 0.5f;
    // In world space, particles already emitted do not follow the opponent if it moves afterwards.
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    system.m_main.m_maxParticles = 24;
    system.m_emission.m_rateOverTime = 0.0f;
    system.m_emission.m_bursts = {engine::ParticleBurst{0.0f, engine::MinMaxFloat(24.0f), 1, 0.01f}};
    system.m_shape.m_shape = engine::ParticleShape::Sphere;
    system.m_shape.m_radius = kRadius;
    system.m_castShadows = false;
    return system;
}

void BuildOpponent(LevelBuild& build, const LevelObject& object)
{
    // A separate object and not a child of the opponent, so it stays in place while the opponent
    // rolls away.
    engine::SceneObject& base = build.Scene().CreateObject("OpponentBase " + std::to_string(object.m_id));
    // With a radius of 0.3 the centre sits 0.32 above the object's position, so the lowest point
    // of the ball starts 0.02 above it.
    base.GetTransform().SetPosition(object.m_position + Vector3(0.0f, kRadius + 0.02f, 0.0f));
    engine::SceneObject& root =
        creatures::Root(build, object, nullptr, "Opponent " + std::to_string(object.m_id));
    root.GetTransform().SetPosition(base.GetTransform().Position());
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kRadius);
    sphere.SetMaterial(engine::PhysicsMaterial{0.6f, 0.3f});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(0.8f);
    body.SetSleepingAllowed(false);
    MakeOpponentLook(root.GetTransform());
    AddDestructionBurst(root);
    creatures::Sound(root, nullptr);
    // Out only once released.
    root.SetActive(false);
}

// In the link passes, where the ball exists: by the opponent's own link or an earlier trigger's.
Opponent& EnsureOpponent(LevelBuild& build, const LevelObject& object)
{
    // The result of Built is used without a null check, so the object must have gone through
    // BuildOpponent first.
    engine::SceneObject& root = *build.Built(object.m_id);
    // Repeated calls return the same component: the opponent's own link and each trigger's link
    // may ask for it, and only the first call creates it.
    if (Opponent* made = root.GetComponent<Opponent>())
    {
        return *made;
    }
    auto* rig = build.Find<prefabs::LevelRig>();
    Opponent::Settings settings;
    settings.m_startBase =
        build.Scene().FindObject("OpponentBase " + std::to_string(object.m_id))->GetTransform();
    // Without a rig or a player the opponent is still made, with its target left unset.
    if (rig != nullptr && rig->m_player)
    {
        settings.m_targetTr = rig->m_player->GetTransform();
    }
    settings.m_apparitionDelay = object.Float("apparitionDelay");
    settings.m_worldTag = kWorldBoundariesTag;
    settings.m_playerTag = kPlayerTag;
    settings.m_ceilingName = kCeilingObjectName;
    settings.m_rb = root.GetComponent<engine::Rigidbody>();
    settings.m_pushForce = object.Float("pushForce");
    // Growth starts from a thousandth of the full size. As scaleSpeed counts thousandths per
    // second, its default of 1000 adds one full size each second.
    settings.m_startScale = Vector3(0.001f);
    settings.m_scaleSpeed = object.Float("scaleSpeed");
    settings.m_audioContact = creatures::Clip(root, "opponent_bump");
    settings.m_pitchRange = engine::Vector2(0.85f, 1.15f);
    settings.m_audioSource = root.GetComponent<engine::AudioSource>();
    // Only the model is listed, which leaves the Burst child and the root's audio source out, so
    // the destruction effect and sound do not go away with the look.
    settings.m_objectsToDisable = {
        engine::Ref<engine::SceneObject>(root.GetTransform().Find("Graphics")->GetObject())};
    // The root is still inactive here, since BuildOpponent switched it off, hence the true that
    // extends the search to inactive objects.
    settings.m_particles = root.GetComponentInChildren<engine::ParticleSystem>(true);
    settings.m_audioDestruction = creatures::Clip(root, "opponent_destroy");
    return root.AddComponent<Opponent>(std::move(settings));
}

// Gives the opponent its component even in a level without triggers; if a trigger was linked
// first, the existing one is found and nothing is added.
void LinkOpponent(LevelBuild& build, const LevelObject& object)
{
    EnsureOpponent(build, object);
}

void BuildOpponentTrigger(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        creatures::Root(build, object, nullptr, "OpponentTrigger " + std::to_string(object.m_id));
    auto& box = root.AddComponent<engine::BoxCollider>();
    // A centre at 1 and a height of 2 make the box reach from 0 to 2 above the root. The object's
    // size.y is used as depth along z, so a size of (4, 3) gives a box 4 wide, 2 high and 3 deep.
    box.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    box.SetSize(Vector3(object.m_size.x, 2.0f, object.m_size.y));
    box.SetTrigger(true);
}

// The level's one manager, made by the first trigger's link: every opponent of the file, in order.
void LinkOpponentTrigger(LevelBuild& build, const LevelObject& object)
{
    engine::Scene& scene = build.Scene();
    std::vector<engine::Ref<Opponent>> opponents;
    std::vector<engine::Ref<engine::Transform>> bases;
    // Both lists grow together, so index i means the same opponent in each, which is how
    // OpponentManager pairs them.
    for (const LevelObject& other : build.File().m_objects)
    {
        // Objects that were not built are left out of both lists, which also meets
        // EnsureOpponent's need for a built object.
        if (other.m_class != "Opponent" || build.Built(other.m_id) == nullptr)
        {
            continue;
        }
        opponents.emplace_back(EnsureOpponent(build, other));
        bases.emplace_back(scene.FindObject("OpponentBase " + std::to_string(other.m_id))->GetTransform());
    }
    // Later triggers find the manager by name and add only their own component. With several
    // managers, one release would be handled several times.
    if (scene.FindObject(kManagerName) == nullptr)
    {
        scene.CreateObject(kManagerName).AddComponent<OpponentManager>(opponents);
        // The player is tagged only when it has no tag or the default "Untagged", so a tag set
        // elsewhere is kept.
        if (auto* rig = build.Find<prefabs::LevelRig>();
            rig != nullptr && rig->m_player &&
            (rig->m_player->Tag().empty() || rig->m_player->CompareTag("Untagged")))
        {
            rig->m_player->SetTag(kPlayerTag);
        }
    }
    engine::SceneObject& root = *build.Built(object.m_id);
    // The collider is the box added by BuildOpponentTrigger, by which the component recognises its
    // own volume. The bases can be moved because each trigger's link gathers a new list.
    root.AddComponent<TriggerOpponent>(engine::Ref<engine::Collider>(root.GetComponent<engine::Collider>()),
                                       std::move(bases));
}

PrefabClass OpponentClass()
{
    PrefabClass c;
    c.m_name = "Opponent";
    c.m_doc =
        "A rolling enemy, out when the player enters an OpponentTrigger: it shows up here, grows and "
        "chases the ball. The Super destroys it; any other character is sent back to its respawn point.";
    // EnsureOpponent reads these values by the same names, so renaming a property means changing
    // both places.
    c.m_properties = {
        FloatProperty("apparitionDelay", 1.0f, 0.0, 60.0, "seconds between the release and the appearance"),
        FloatProperty("pushForce", 0.05f, 0.0, 10.0, "speed gained towards the ball every frame"),
        FloatProperty("scaleSpeed", 1000.0f, 1.0, 100000.0,
                      "growth per second, in thousandths of the full size")};
    c.m_build = &BuildOpponent;
    c.m_link = &LinkOpponent;
    return c;
}

PrefabClass OpponentTriggerClass()
{
    PrefabClass c;
    c.m_name = "OpponentTrigger";
    c.m_doc = "A rectangle: each time the ball enters it, the level's opponents are released.";
    c.m_build = &BuildOpponentTrigger;
    c.m_link = &LinkOpponentTrigger;
    // The box collider takes its width and depth from this size, so a zero or negative side is
    // reported as an error.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
        {
            report.Error(object.m_id, "", "an opponent trigger must be a rectangle with a size");
        }
    };
    return c;
}

} // namespace

void RegisterOpponentPrefabs(PrefabRegistry& registry)
{
    registry.Add(OpponentClass());
    registry.Add(OpponentTriggerClass());
}

void RegisterOpponentMethods()
{
    // The flag lasts for the whole process, so the method is registered once however often this is
    // called.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    // The string is the key for calls by name and must match the one the caller uses.
    engine::RegisterMethod<Opponent>("SetMeActiveAfterDelay", &Opponent::SetMeActiveAfterDelay);
}

} // namespace Gribo
