/*
 * Turns level data into drone stations, drones, bombs, splatters and push buttons in two passes.
 * The Build functions create scene objects, looks, colliders, animators and sounds, and register
 * each root under its object id. The Link functions run after that, look those roots up again by
 * id and child parts by name, and fill the settings of behaviours that refer to other objects.
 * LevelBuild carries the state shared between the passes, so an id or name used in the first pass
 * must match the one looked up in the second.
 */
#include "game/devices/drones/drone_builders.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/devices/drones/button_push.h"
#include "game/devices/drones/button_push_actions.h"
#include "game/devices/drones/drone.h"
#include "game/devices/drones/drone_bomb.h"
#include "game/devices/drones/drone_looks.h"
#include "game/devices/drones/drone_splatter.h"
#include "game/devices/drones/drone_splatter_show_flowers.h"
#include "game/devices/drones/flower.h"
#include "game/level/level_content_coins.h"
#include "game/level/level_object_base.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

#include <array>
#include <cassert>

namespace Gribo::prefabs {
namespace {

using engine::Vector3;

/// A landed drone's height above the floor: its clamps just clear the ground.
constexpr float kDroneGroundOffset = 0.3f;
/// A bomb sits this high in its crate.
constexpr float kBombRestHeight = 0.2f;

// Returns a reference, so callers use the rig without a null check; it must already be shared in
// the build when a link function runs.
LevelRig& Rig(LevelBuild& build)
{
    LevelRig* rig = build.Find<LevelRig>();
    assert(rig != nullptr && "the level frame's begin shares the rig");
    return *rig;
}

// Decides whether push buttons begin open: LinkPushButton passes the player's starting state, and
// any state but these two leaves them closed.
bool Commands(PlayerState::State state)
{
    return state == PlayerState::State::Trigger || state == PlayerState::State::Super;
}

// Creates an object's root, raised by height above its level position and turned about the
// vertical axis. Registering it under the object's id is what lets Built, and so the link
// functions, find it later. A drone placed at y = 0 with a height of 0.3 gets its root at y = 0.3.
engine::SceneObject& Root(LevelBuild& build, const LevelObject& object, const std::string& name, float height)
{
    engine::SceneObject& root = build.Scene().CreateObject(name);
    root.GetTransform().SetPosition(object.m_position + Vector3(0.0f, height, 0.0f));
    root.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

// Id 0 means that the level object names no target. That case and an id with nothing built both
// give null, so optional references need no check by the caller.
engine::Transform* BuiltTransform(LevelBuild& build, int objectId)
{
    engine::SceneObject* root = objectId != 0 ? build.Built(objectId) : nullptr;
    return root != nullptr ? &root->GetTransform() : nullptr;
}

template <class T> T* BuiltComponent(LevelBuild& build, int objectId)
{
    engine::SceneObject* root = objectId != 0 ? build.Built(objectId) : nullptr;
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

// Without an animation service the animator is still added, just with no controller, so later
// lookups of the component succeed.
engine::Animator& AddAnimator(engine::SceneObject& object, const char* controller)
{
    auto& animator = object.AddComponent<engine::Animator>();
    if (auto* animation = object.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController(controller));
    }
    return animator;
}

// Sounds made here wait for an explicit play; BuildDrone switches its looping hum back to playing
// on awake. Without an audio service the source exists but gets no clip.
engine::AudioSource& AddSound(engine::SceneObject& object, const char* clip)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    if (auto* audio = object.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip(clip));
    }
    return source;
}

// An action outside these three gets the dim colour; LinkPushButton adds no action component for
// it either.
engine::Color ActionColor(const std::string& action)
{
    if (action == "Move")
    {
        return ui::palette::kBlue;
    }
    if (action == "Get")
    {
        return ui::palette::kGo;
    }
    if (action == "Drop")
    {
        return ui::palette::kPink;
    }
    return ui::palette::kTextDim;
}

} // namespace

// The same height is used twice: it lifts the root, and the look lowers the model by it again. At
// height 2 the root is 2 above the level position and the model's offset is -2, so the model
// stands on the ground.
void BuildDroneStation(LevelBuild& build, const LevelObject& object)
{
    const float height = object.Float("height");
    engine::SceneObject& root = Root(build, object, "DroneStation " + std::to_string(object.m_id), height);
    MakeStationLook(root.GetTransform(), height);
}

void BuildDrone(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        Root(build, object, "Drone " + std::to_string(object.m_id), kDroneGroundOffset);
    const DroneLook look = MakeDroneLook(root.GetTransform());
    AddAnimator(root, "drone");
    AddAnimator(*look.m_clamps, "drone_clamps");
    // The hum loops from the start at volume 0, so it is running but unheard. LinkDrone hands this
    // source to the Drone as its engine sound, together with the volume and pitch limits.
    engine::AudioSource& hum = AddSound(root, "drone_hum");
    hum.SetLoop(true);
    hum.SetVolume(0.0f);
    hum.SetPlayOnAwake(true);
}

// The Drone is added here and not in BuildDrone because its settings point at a station, which may
// be built after it. The parts are looked up by the names MakeDroneLook gives them, and one that
// is not found leaves its setting null. The ground offset is the constant that also raised the
// root, so both must change together.
void LinkDrone(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject* root = build.Built(object.m_id);
    assert(root != nullptr && "built in the first pass");
    Drone::Settings s;
    s.m_playerState = Rig(build).m_startCharacter;
    s.m_animator = root->GetComponent<engine::Animator>();
    engine::Transform* clamps = root->GetTransform().Find("Clamps");
    s.m_clampsAnimator = clamps != nullptr ? clamps->GetObject().GetComponent<engine::Animator>() : nullptr;
    s.m_helixTransform = root->GetTransform().Find("Helix");
    s.m_helixSpeedIdle = 0.0f;
    s.m_helixSpeedActive = 1440.0f;
    s.m_helixAcceleration = 1200.0f;
    s.m_currentStation = BuiltTransform(build, object.Object("firstStation"));
    s.m_smoothTime = object.Float("smoothTime");
    s.m_maxSpeed = 6.0f;
    s.m_minDistance = object.Float("arrivalDistance");
    s.m_layer = engine::LayerMask::Of(kLevelBricksLayer);
    s.m_groundOffsetY = kDroneGroundOffset;
    s.m_turnSpeedMax = object.Float("turnSpeedMax");
    s.m_movingSpeedMax = object.Float("cruiseSpeed");
    s.m_constantAccel = object.Float("acceleration");
    s.m_rotationXReinit = 45.0f;
    s.m_objectGrabbedParent = clamps != nullptr ? clamps->Find("GrabPoint") : nullptr;
    s.m_audioSourceEngine = root->GetComponent<engine::AudioSource>();
    s.m_engineVolumeMax = 0.6f;
    s.m_engineVolumeSpeed = 0.8f;
    s.m_enginePitchMax = 1.0f;
    s.m_enginePitchSpeed = 1.2f;
    root->AddComponent<Drone>(s);
}

// Makes two separate objects: the depot, registered under the object's id, and the bomb, which is
// not parented to it and so can be carried off while the crate stays. Because the id leads to the
// depot, the link functions find the bomb by its name, "Bomb " plus the id.
void BuildDroneBomb(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& depot = Root(build, object, "BombDepot " + std::to_string(object.m_id), 0.0f);
    const engine::Color paint = SplatterColor(object.m_id);
    MakeBombDepotLook(depot.GetTransform(), paint);
    engine::SceneObject& bomb = build.Scene().CreateObject("Bomb " + std::to_string(object.m_id));
    bomb.GetTransform().SetPosition(object.m_position + Vector3(0.0f, kBombRestHeight, 0.0f));
    MakeBombLook(bomb.GetTransform(), paint);
    DroneBomb::Settings s;
    s.m_animator = AddAnimator(bomb, "drone_bomb");
    // The object to grab is the bomb itself, so hiding it after landing deactivates the object
    // that also carries the DroneBomb.
    s.m_objetToGrab = GameObjectAndTransform{bomb, bomb.GetTransform()};
    s.m_layers = engine::LayerMask::Of(kLevelBricksLayer);
    s.m_moveSpeedMax = 0.25f;
    s.m_acceleration = 0.9f;
    s.m_turnSpeed = 6.0f;
    s.m_distanceForLastAnimation = 0.5f;
    s.m_timerEnd = object.Float("visibleAfterLanding");
    s.m_audioSource = AddSound(bomb, "drone_bomb");
    // Here, not in the link: the push buttons' links look for it.
    bomb.AddComponent<DroneBomb>(std::move(s));
    // Shown only once a drone grabs it.
    bomb.SetActive(false);
}

// Fills the list that BuildDroneBomb left empty, as the splatters may be built after the bomb. The
// bomb is already inactive by now, so the lookup by name has to find inactive objects too.
void LinkDroneBomb(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject* bomb = build.Scene().FindObject("Bomb " + std::to_string(object.m_id));
    assert(bomb != nullptr && "built in the first pass");
    std::vector<engine::Ref<DroneSplatter>> splatters;
    // This order becomes the bomb's tie-break order. Unset references are skipped, so the list
    // holds up to four entries and no empty ones.
    for (const char* name : {"splatter1", "splatter2", "splatter3", "splatter4"})
    {
        if (auto* splatter = BuiltComponent<DroneSplatter>(build, object.Object(name)))
        {
            splatters.emplace_back(*splatter);
        }
    }
    bomb->GetComponent<DroneBomb>()->p_droneSplatters(std::move(splatters));
}

void BuildDroneSplatter(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "Splatter " + std::to_string(object.m_id), 0.0f);
    engine::SceneObject& splat = build.Scene().CreateObject("Splat", &root.GetTransform());
    MakeSplatterLook(splat.GetTransform(), SplatterColor(object.m_id));
    // Only the child with the paint is hidden; the root carrying the DroneSplatter stays active.
    splat.SetActive(false);
    root.AddComponent<DroneSplatter>(GameObjectAndTransform{splat, splat.GetTransform()});
}

// Hides the coins a splatter reveals and prepares one flower for each. Coins and flowers are
// appended together, so entries at the same index belong together.
void LinkDroneSplatter(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject* root = build.Built(object.m_id);
    assert(root != nullptr && "built in the first pass");
    engine::Transform* splat = root->GetTransform().Find("Splat");
    DroneSplatterShowFlowers::Settings s;
    s.m_appearingDelay = object.Float("appearingDelay");
    if (engine::SceneObject* coins = Rig(build).m_coins.Get())
    {
        s.m_levelContentBase = coins->GetComponent<LevelContentCoins>();
    }
    // Counts only the coins found, since the increment comes after the skip. Offsets 1 to 3 in a
    // palette of four keep each flower's colour different from the splatter's: id 5 takes entry 1,
    // and its flowers take entries 2, 3 and 0.
    int index = 0;
    for (const char* name : {"reveal1", "reveal2", "reveal3"})
    {
        engine::SceneObject* coin = object.Object(name) != 0 ? build.Built(object.Object(name)) : nullptr;
        LevelObjectBase* levelObject = coin != nullptr ? coin->GetComponent<LevelObjectBase>() : nullptr;
        if (levelObject == nullptr)
        {
            continue;
        }
        // Hidden until the splatter shows it.
        coin->SetActive(false);
        s.m_allObjectBase.emplace_back(*levelObject);
        engine::SceneObject& flower =
            MakeFlowerLook(root->GetTransform(), SplatterColor(object.m_id + ++index));
        // The splatter's root served as parent so that the look could be created in its scene. The
        // flower is then detached and placed beside its coin, independent of the splatter.
        flower.GetTransform().SetParent(nullptr, false);
        flower.GetTransform().SetPosition(coin->GetTransform().Position() + Vector3(0.32f, 0.0f, 0.22f));
        flower.AddComponent<Flower>(Flower::Settings{2.5f, 1.0f});
        flower.SetActive(false);
        s.m_flowers.emplace_back(flower);
    }
    // With no coin to reveal, the splatter gets no flower behaviour at all.
    if (!s.m_allObjectBase.empty() && splat != nullptr)
    {
        splat->GetObject().AddComponent<DroneSplatterShowFlowers>(std::move(s));
    }
}

void BuildPushButton(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = Root(build, object, "PushButton " + std::to_string(object.m_id), 0.0f);
    const PushButtonLook look = MakePushButtonLook(root.GetTransform(), ActionColor(object.String("action")));
    // A thin slab: a ball rolling onto it meets its edge from nearly above.
    auto& head = look.m_head->AddComponent<engine::BoxCollider>();
    head.SetCenter(Vector3(0.0f, 0.01f, 0.0f));
    head.SetSize(Vector3(0.6f, 0.02f, 0.6f));
    // The zone becomes the button's leaving trigger. It reaches 0.65 from the centre on each side
    // against 0.3 for the head, so a ball that has rolled off the head is still inside for another
    // 0.35. It spans heights 0 to 1.
    engine::SceneObject& zone = build.Scene().CreateObject("Zone", &root.GetTransform());
    auto& volume = zone.AddComponent<engine::BoxCollider>();
    volume.SetCenter(Vector3(0.0f, 0.5f, 0.0f));
    volume.SetSize(Vector3(1.3f, 1.0f, 1.3f));
    volume.SetTrigger(true);
    AddAnimator(root, "push_button");
    AddSound(root, "push_button");
    AddRespawnBurst(root);
}

void LinkPushButton(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject* root = build.Built(object.m_id);
    assert(root != nullptr && "built in the first pass");
    const std::string& action = object.String("action");
    engine::Transform* station = BuiltTransform(build, object.Object("station"));
    ButtonPush::Settings s;
    if (action == "Move")
    {
        s.m_buttonPushAction = root->AddComponent<ButtonPushActionDroneMove>(
            station, BuiltTransform(build, object.Object("myStation")));
    }
    else if (action == "Get")
    {
        // The bomb's id would lead to its depot, so the bomb is found by name; this works because
        // BuildDroneBomb has already added the DroneBomb.
        engine::SceneObject* bomb = build.Scene().FindObject("Bomb " + std::to_string(object.Object("bomb")));
        s.m_buttonPushAction = root->AddComponent<ButtonPushActionDroneGet>(
            station, BuiltTransform(build, object.Object("pickup")),
            bomb != nullptr ? bomb->GetComponent<DroneBomb>() : nullptr);
    }
    else if (action == "Drop")
    {
        s.m_buttonPushAction = root->AddComponent<ButtonPushActionDroneDrop>(station);
    }
    const bool open = Commands(Rig(build).m_startCharacter);
    s.m_state = open ? TriggerState::Open : TriggerState::Close;
    engine::Transform* head = root->GetTransform().Find("Head");
    engine::Transform* cap = head != nullptr ? head->Find("Cap") : nullptr;
    engine::MeshRenderer* renderer =
        cap != nullptr ? cap->GetObject().GetComponent<engine::MeshRenderer>() : nullptr;
    s.m_rendererHead = renderer;
    s.m_colliderHead = head != nullptr ? head->GetObject().GetComponent<engine::Collider>() : nullptr;
    s.m_animator = root->GetComponent<engine::Animator>();
    engine::Transform* zone = root->GetTransform().Find("Zone");
    s.m_leavingTrigger = zone != nullptr ? zone->GetObject().GetComponent<engine::Collider>() : nullptr;
    const auto bursts = root->GetComponentsInChildren<engine::ParticleSystem>(true);
    s.m_particlesSystem = bursts.empty() ? nullptr : bursts.front();
    s.m_audioSource = root->GetComponent<engine::AudioSource>();
    s.m_materialOpen = PushButtonMaterial(true);
    s.m_materialClose = PushButtonMaterial(false);
    // The look starts with the closed material, so only an open button needs a swap.
    if (renderer != nullptr && open)
    {
        renderer->SetSharedMaterial(s.m_materialOpen);
    }
    // Added last: the settings are moved in and must already hold the action, colliders and
    // materials.
    root->AddComponent<ButtonPush>(std::move(s));
}

} // namespace Gribo::prefabs
