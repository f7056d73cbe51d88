/*
 * Turns a fly placed in a level into live objects, and describes that level class to the registry.
 * Building makes a fixed home point, a body without gravity, the whole look, and a switched-off
 * broken look whose parts already have bodies; the Fly component comes last because its settings
 * refer to all of these. Linking is a separate step because it needs the ball, which it moves to
 * the layer that the detection mask selects. The keys read from the level object are the names in
 * the property list, so the two must change together.
 */
#include "game/devices/flies/fly_prefabs.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/method_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "game/devices/flies/fly.h"
#include "game/devices/flies/fly_check_y_position.h"
#include "game/devices/flies/fly_hovering.h"
#include "game/devices/flies/fly_look.h"
#include "game/devices/flies/fly_wing.h"
#include "game/devices/gears/creature_build.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/prefabs/level_rig.h"

namespace Gribo {
namespace {

using engine::Vector3;

/// The ball's layer, so a fly's detection sphere sees the ball alone.
constexpr int kPlayerLayer = 10;
constexpr const char* kPlayerLayerName = "Player";
/// Height of a fly's home above the floor: it flies at the ball's height.
constexpr float kFlyHeight = 0.4f;
constexpr float kColliderRadius = 0.28f;

// The sign of the amplitude picks the side: the left wing gets -50 and the right one 50, so about
// the same axis they swing as mirror images.
void AddWing(engine::SceneObject& wing, float amplitude)
{
    FlyWing::Settings settings;
    settings.m_tr = wing.GetTransform();
    settings.m_axis = FlyWing::Axis::Z;
    settings.m_angleY = amplitude;
    wing.AddComponent<FlyWing>(settings);
}

void BuildFly(LevelBuild& build, const LevelObject& object)
{
    engine::Scene& scene = build.Scene();
    // Home has no parent, so it stays put while the fly moves; under the fly's root the centre of
    // its wandering would travel along with it.
    engine::SceneObject& home = scene.CreateObject("FlyHome " + std::to_string(object.m_id));
    home.GetTransform().SetPosition(object.m_position + Vector3(0.0f, kFlyHeight, 0.0f));
    // A scene root: its steering rays start at its local position.
    engine::SceneObject& root = creatures::Root(build, object, nullptr, "Fly " + std::to_string(object.m_id));
    // Root() put the fly at the object's own position; this lifts it to home, so an object at y 0
    // starts at y 0.4.
    root.GetTransform().SetPosition(home.GetTransform().Position());
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(0.2f);
    // Keeps the physics from putting the body to sleep when it is almost at rest.
    body.SetSleepingAllowed(false);

    engine::SceneObject& mega = scene.CreateObject("MegaCollider", &root.GetTransform());
    mega.AddComponent<engine::SphereCollider>().SetRadius(kColliderRadius);

    const flies::FlyLook look = flies::MakeFlyLook(root.GetTransform());
    FlyHovering::Settings hover;
    hover.m_tr = look.m_hover->GetTransform();
    // The component sits on the root but is given the Hover transform, so the drift does not shift
    // the body or its collider.
    auto& hovering = root.AddComponent<FlyHovering>(hover);
    AddWing(*look.m_wingLeft, -50.0f);
    AddWing(*look.m_wingRight, 50.0f);

    const flies::BrokenFlyLook broken = flies::MakeBrokenFlyLook(root.GetTransform());
    std::vector<engine::Ref<engine::Rigidbody>> parts;
    for (engine::SceneObject* part : broken.m_parts)
    {
        part->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        auto& partBody = part->AddComponent<engine::Rigidbody>();
        partBody.SetMass(0.05f);
        partBody.SetDrag(0.5f);
        parts.emplace_back(partBody);
        part->AddComponent<FlyCheckYPosition>(-3.0f, part->GetTransform(), *part);
    }
    // Switched off once every part has its components, so that the loose pieces don't show or
    // collide beside the whole fly.
    broken.m_root->SetActive(false);

    Fly::Settings settings;
    settings.m_rb = body;
    // This mask joins bricks, default objects and the ball, while m_detectorLayer below holds the
    // ball's layer alone.
    settings.m_layerMask = engine::LayerMask::Of(kLevelBricksLayer) |
                           engine::LayerMask::Of(engine::kDefaultLayer) | engine::LayerMask::Of(kPlayerLayer);
    settings.m_wanderingPoint = home.GetTransform();
    settings.m_range = object.Float("range");
    settings.m_rotationSpeed = object.Float("rotationSpeed");
    settings.m_translationSpeed = object.Float("translationSpeed");
    settings.m_detectorSphereRadius = object.Float("detectorSphereRadius");
    settings.m_detectorLayer = engine::LayerMask::Of(kPlayerLayer);
    settings.m_visionAngle = object.Float("visionAngle");
    settings.m_timerStuckDelay = object.Float("timerStuckDelay");
    settings.m_steeringRays = object.Int("steeringRays");
    settings.m_steeringPointDistance = object.Float("steeringPointDistance");
    settings.m_steeringAngleRadius = object.Float("steeringAngleRadius");
    settings.m_megaColliderObject = mega;
    settings.m_flyHovering = hovering;
    settings.m_graphicsObject = *look.m_graphics;
    settings.m_parentRigidbody = body;
    settings.m_wingLeft = look.m_wingLeft->GetTransform();
    settings.m_wingRight = look.m_wingRight->GetTransform();
    settings.m_wingLeftDestroyed = broken.m_wingLeft->GetTransform();
    settings.m_wingRightDestroyed = broken.m_wingRight->GetTransform();
    settings.m_destroyedObject = *broken.m_root;
    // The list is moved, not copied, so parts must not be read after this.
    settings.m_destroyedPartsRigidbody = std::move(parts);
    settings.m_destructionForce = object.Float("destructionForce");
    settings.m_audioSource = creatures::Sound(root, "fly_smash");
    // Flies with different ids get different seeds, and the same fly gets the same seed each time
    // its level is built.
    settings.m_randomSeed = static_cast<uint32_t>(object.m_id);
    root.AddComponent<Fly>(std::move(settings));
}

// The ball is built by now: put it on its own layer so the flies' detection sees it alone.
void LinkFly(LevelBuild& build, const LevelObject&)
{
    auto* rig = build.Find<prefabs::LevelRig>();
    // Each fly of the level links, but one call is enough: once the ball is on layer 10, later
    // calls return here. Without a rig or a ball nothing changes.
    if (rig == nullptr || !rig->m_player || rig->m_player->Layer() == kPlayerLayer)
    {
        return;
    }
    rig->m_player->SetLayer(kPlayerLayer);
    // The ball keeps its new layer even without a physics service; only the naming is skipped.
    if (auto* physics = build.Scene().GetEngine().GetService<engine::PhysicsService>())
    {
        physics->Layers().SetLayerName(kPlayerLayer, kPlayerLayerName);
    }
}

PrefabClass FlyClass()
{
    PrefabClass c;
    c.m_name = "Fly";
    c.m_doc =
        "A fly wandering around this point at the ball's height; it chases the ball it sees. The Hammer "
        "and the Super smash it; any other character is sent back to its respawn point.";
    // Each entry gives a default and then its limits: range starts at 1 and may go from 0.1 to 20.
    c.m_properties = {
        FloatProperty("range", 1.0f, 0.1, 20.0,
                      "radius of its wandering around home, and of its arrival there"),
        FloatProperty("rotationSpeed", 20.0f, 0.0, 1000.0, "turning sluggishness (higher turns slower)"),
        FloatProperty("translationSpeed", 0.05f, 0.0, 1.0, "speed gained forward every frame (top speed 1)"),
        FloatProperty("detectorSphereRadius", 3.0f, 0.1, 50.0, "how far it sees"),
        FloatProperty("visionAngle", 60.0f, 0.0, 180.0, "half-angle of its vision cone, degrees"),
        FloatProperty("timerStuckDelay", 1.5f, 0.0, 60.0,
                      "seconds of blocked sight before it gives up a chase"),
        IntProperty("steeringRays", 4, 1, 16, "rays of each steering fan on the way home"),
        FloatProperty("steeringPointDistance", 3.0f, 0.1, 20.0, "length of its steering rays"),
        FloatProperty("steeringAngleRadius", 60.0f, 1.0, 180.0, "degrees between two rays of a fan"),
        FloatProperty("destructionForce", 150.0f, 0.0, 10000.0, "how hard a smash throws its parts")};
    c.m_build = &BuildFly;
    c.m_link = &LinkFly;
    return c;
}

} // namespace

void RegisterFlyPrefabs(PrefabRegistry& registry)
{
    registry.Add(FlyClass());
}

void RegisterFlyMethods()
{
    // Makes repeated calls do nothing after the first, so the name is registered once per run.
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<Fly>("SetMeReturningAfterTime", &Fly::SetMeReturningAfterTime);
}

} // namespace Gribo
