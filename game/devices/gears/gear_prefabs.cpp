/*
 * Describes three level classes to the prefab registry and turns their level objects into scene
 * objects. Each description carries the editable properties and a build function; the group also
 * has a link function, which runs once the machines and the cage exist. Building a machine creates
 * its look, physics, sounds and sparks, then passes them all to one GearBumper through its
 * settings. Building a group makes only an empty root; linking finds the machines that name this
 * group and adds the manager and the cage opener to that root. Property values travel by name, so
 * the strings in the descriptions and in the build functions must agree.
 */
#include "game/devices/gears/gear_prefabs.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/method_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/devices/gears/creature_build.h"
#include "game/devices/gears/gear_bumper.h"
#include "game/devices/gears/gear_bumper_manager.h"
#include "game/devices/gears/gear_bumper_open_cage.h"
#include "game/devices/gears/gear_look.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

namespace Gribo {
namespace {

using engine::Vector3;

constexpr float kCageHeight = 1.2f;

// Moved by its transform (bobbing, turning, the arm's clip), pushing the ball like a wall.
void Kinematic(engine::SceneObject& object)
{
    // Kinematic bodies are moved by their transform and not by forces, so gravity is switched off
    // as well and a hit from the ball does not displace them.
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
}

// Makes a looping spark emitter under parent and hands it back switched off. BuildGearBumper
// passes the object and its transform to GearBumper, which gets both from the same reference.
engine::SceneObject& AddSparks(engine::SceneObject& parent)
{
    engine::SceneObject& object = parent.GetScene().CreateObject("Sparks", &parent.GetTransform());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_main.m_duration = 1.0f;
    system.m_main.m_loop = true;
    system.m_main.m_playOnAwake = true;
    system.m_main.m_startLifetime = engine::MinMaxFloat(0.2f, 0.45f);
    system.m_main.m_startSpeed = engine::MinMaxFloat(1.5f, 3.5f);
    system.m_main.m_startSize = engine::MinMaxFloat(0.04f, 0.08f);
    system.m_main.m_startColor = engine::MinMaxColor(engine::Color(1.0f, 0.85f, 0.35f, 1.0f));
    system.m_main.m_gravityModifier = 0.6f;
    // In world space the sparks already emitted stay on their own paths while the machine turns or
    // bobs.
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    // The cap leaves room to spare: 60 sparks a second living at most 0.45 seconds make about 27
    // alive at once.
    system.m_main.m_maxParticles = 40;
    system.m_emission.m_rateOverTime = 60.0f;
    system.m_shape.m_shape = engine::ParticleShape::Cone;
    system.m_shape.m_radius = 0.05f;
    system.m_castShadows = false;
    // Inactive from the start, so no sparks show until the object is switched on.
    object.SetActive(false);
    return object;
}

void BuildGearBumper(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        creatures::Root(build, object, nullptr, "GearBumper " + std::to_string(object.m_id));
    const gears::GearLook look = gears::MakeGearLook(root.GetTransform());

    // The animator sits on the root because the arm's clips address their target by the path "Arm"
    // from there. Without an animation service it is still added, just with no controller, and the
    // rest of the machine is built as usual.
    auto& animator = root.AddComponent<engine::Animator>();
    if (auto* animation = root.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("gear_arm"));
    }
    // The gear and the arm get a body each because they move separately. The pad gets a collider
    // but no body of its own: it is a child of the arm and travels with it.
    Kinematic(*look.m_body);
    auto& gear = look.m_body->AddComponent<engine::SphereCollider>();
    gear.SetCenter(Vector3(0.0f, 0.3f, 0.0f));
    gear.SetRadius(0.46f);
    Kinematic(*look.m_arm);
    auto& pad = look.m_pad->AddComponent<engine::BoxCollider>();
    pad.SetSize(Vector3(0.7f, 0.34f, 0.14f));
    pad.SetMaterial(engine::PhysicsMaterial{0.4f, 0.3f});

    // The hum has an object of its own, apart from the root, whose source is made without a clip
    // further down. Looping at a volume of 0.4, it can be switched off by itself without touching
    // the source used for punches.
    engine::SceneObject& engineSound = build.Scene().CreateObject("EngineSound", &root.GetTransform());
    auto& hum = creatures::Sound(engineSound, "gear_engine");
    hum.SetLoop(true);
    hum.SetPlayOnAwake(true);
    hum.SetVolume(0.4f);
    engine::SceneObject& sparks = AddSparks(root);

    GearBumper::Settings settings;
    settings.m_colliderBumper = pad;
    settings.m_parentTransform = root.GetTransform();
    settings.m_forwardForEffect = object.Float("forwardForEffect");
    settings.m_armAnimator = animator;
    settings.m_force = object.Float("force");
    settings.m_upFactor = object.Float("upFactor");
    settings.m_audioSource = creatures::Sound(root, nullptr);
    settings.m_audioClipBumper = creatures::Clip(root, "gear_punch");
    settings.m_bodyTransform = look.m_body->GetTransform();
    settings.m_shakeSpeed = object.Float("shakeSpeed");
    settings.m_shakeAmount = object.Float("shakeAmount");
    settings.m_timeToWait = object.Float("timeToWait");
    settings.m_rotationSpeed = object.Float("rotationSpeed");
    settings.m_angleRotation = object.Float("angleRotation");
    // Only the gear's sphere is listed as body; the pad's box goes in m_colliderBumper. Keeping
    // them apart lets a hit on the gear be told from a touch on the push side.
    settings.m_bodyColliders = {engine::Ref<engine::Collider>(gear)};
    settings.m_rotationSpeedMad = object.Float("rotationSpeedMad");
    settings.m_madTime = object.Float("madTime");
    settings.m_materialBroken = look.m_brokenMaterial;
    settings.m_bumperRenderer = look.m_padRenderer;
    settings.m_audioClipGoingMad = creatures::Clip(root, "gear_mad");
    // Object gives the id of the level object named by the property, and 0 stands for none, so a
    // gear outside any group is marked as having no manager.
    settings.m_hasAManager = object.Object("group") != 0;
    settings.m_audioSourceEngine = engineSound;
    settings.m_particlesSystemGameObject = sparks;
    settings.m_particleSystemTransform = sparks.GetTransform();
    // Added last, when every part that the settings refer to exists. The settings are moved from
    // here and must not be read afterwards.
    root.AddComponent<GearBumper>(std::move(settings));
}

void BuildGearCage(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        creatures::Root(build, object, nullptr, "GearCage " + std::to_string(object.m_id));
    // The level size is two-dimensional: its x is the width along x and its y is the depth along
    // z. The height is fixed, and the same constant feeds the look and the collider so that they
    // match.
    gears::MakeCageLook(root.GetTransform(), object.m_size.x, object.m_size.y, kCageHeight);
    // One solid block: what the cage holds cannot be reached until it opens.
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Raised by half its height, 0.6, so the box spans 0 to 1.2 above the root, just as the bars
    // do. A 3 by 2 cage gets a box of 3 x 1.2 x 2.
    box.SetCenter(Vector3(0.0f, kCageHeight * 0.5f, 0.0f));
    box.SetSize(Vector3(object.m_size.x, kCageHeight, object.m_size.y));
}

void BuildGearGroup(LevelBuild& build, const LevelObject& object)
{
    // Nothing more can be done at this stage, as the machines and the cage may come later in the
    // file; LinkGearGroup finds this root again by the object's id.
    creatures::Root(build, object, nullptr, "GearGroup " + std::to_string(object.m_id));
}

// Every object is built by now: the group gathers its machines in file order.
void LinkGearGroup(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = *build.Built(object.m_id);
    GearBumperManager::Settings settings;
    settings.m_timeBeforeDisabling = object.Float("timeBeforeDisabling");
    for (const LevelObject& other : build.File().m_objects)
    {
        // Membership is stored on the machines, not on the group: a gear belongs here when its
        // "group" property holds this group's id. The class test comes first, so "group" is read
        // from gears only.
        if (other.m_class != "GearBumper" || other.Object("group") != object.m_id)
        {
            continue;
        }
        // A gear that has no built object is left out of the list, and the others are still
        // gathered.
        if (engine::SceneObject* machine = build.Built(other.m_id))
        {
            settings.m_gearBumpers.emplace_back(machine->GetComponent<GearBumper>());
        }
    }
    settings.m_audioClipVictory = creatures::Clip(root, "gear_victory");
    settings.m_audioSource = creatures::Sound(root, nullptr);
    root.AddComponent<GearBumperManager>(std::move(settings));
    // Shares the root with the manager, so both are switched on and off together. The cage is
    // looked up by the id in the "cage" property, which is why this waits for the link step.
    root.AddComponent<GearBumperOpenCage>(
        engine::Ref<engine::SceneObject>(build.Built(object.Object("cage"))));
}

PrefabClass GearBumperClass()
{
    PrefabClass c;
    c.m_name = "GearBumper";
    c.m_doc = "A gear with a pad in front (its rotation turns the push side): the pad punches a ball rolled "
              "into it back; the Hammer and the Super drive the gear mad by hitting its body.";
    // Each name here is read back by the same string in BuildGearBumper, except "group", which
    // LinkGearGroup reads too. The numbers are the default, the lowest and the highest value.
    c.m_properties = {
        FloatProperty("forwardForEffect", 0.5f, -1.0, 1.0,
                      "the pad pushes when the contact's forward part is above this (1 = head-on only)"),
        FloatProperty("force", 6.0f, 0.0, 100.0, "impulse of a push"),
        FloatProperty("upFactor", 0.2f, 0.0, 5.0, "share of up added to the push direction"),
        FloatProperty("shakeSpeed", 3.0f, 0.0, 50.0, "bobbing rate, radians per second"),
        FloatProperty("shakeAmount", 0.05f, 0.0, 1.0, "bobbing height"),
        FloatProperty("timeToWait", 2.0f, 0.0, 60.0, "seconds between two idle turns"),
        FloatProperty("rotationSpeed", 4.0f, 0.0, 100.0, "how fast a turn is made"),
        FloatProperty("angleRotation", 45.0f, -360.0, 360.0, "degrees of each idle turn"),
        FloatProperty("rotationSpeedMad", 720.0f, 0.0, 5000.0, "spin while mad, degrees per second"),
        FloatProperty("madTime", 3.0f, 0.0, 60.0, "shortest mad spell, seconds"),
        ObjectProperty("group", "GearGroup", false, "the group it belongs to (none: it never breaks)")};
    c.m_build = &BuildGearBumper;
    return c;
}

PrefabClass GearGroupClass()
{
    PrefabClass c;
    c.m_name = "GearGroup";
    c.m_doc = "The level's group of gear bumpers (those whose group is this): all mad together, and still a "
              "moment later, they break for good and the cage opens. One per level.";
    c.m_properties = {FloatProperty("timeBeforeDisabling", 1.0f, 0.0, 60.0,
                                    "seconds the whole group must stay mad before it breaks"),
                      ObjectProperty("cage", "GearCage", true, "the cage that opens")};
    // A level may hold one group at most, which fits the single cage that the group opens.
    c.m_maxCount = 1;
    c.m_build = &BuildGearGroup;
    c.m_link = &LinkGearGroup;
    return c;
}

PrefabClass GearCageClass()
{
    PrefabClass c;
    c.m_name = "GearCage";
    c.m_doc = "A rectangle of bars that holds what is inside until its gear group breaks.";
    c.m_build = &BuildGearCage;
    // Both sides must be above zero: a size of 3 by 0 is reported, since its bars would fall on
    // one line and its box would have no depth.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
        {
            report.Error(object.m_id, "", "a gear cage must be a rectangle with a size");
        }
    };
    return c;
}

} // namespace

void RegisterGearPrefabs(PrefabRegistry& registry)
{
    registry.Add(GearBumperClass());
    registry.Add(GearGroupClass());
    registry.Add(GearCageClass());
}

void RegisterGearMethods()
{
    // The flag lasts for the whole run, so later calls return at once and the name is registered a
    // single time. It is a plain bool, meant for calls from one thread.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    // Callers that invoke by name look for this exact string, so renaming the method alone does
    // not change what they must ask for.
    engine::RegisterMethod<GearBumperManager>("SetBrokenAll", &GearBumperManager::SetBrokenAll);
}

} // namespace Gribo
