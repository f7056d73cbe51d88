/*
 * Turns the entries of a level file into scene objects. Each builder gets the shared rig, creates
 * a root under the matching group and adds what that kind needs, so the rig must be shared before
 * any of them runs. Coins and portals leave here with their behaviours attached. Respawn points
 * and bases are only placed, the bases also being listed in the rig, because their behaviours are
 * added when the level frame ends.
 */
#include "game/prefabs/level_objects.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_object_coin.h"
#include "game/level/level_object_portal.h"
#include "game/level/rotating_coin.h"
#include "game/levels/level_build.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/player/player_tags.h"
#include "game/prefabs/level_frame_parts.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/looks.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

#include "engine/core/asset_registry.h"
#include "engine/math/euler.h"

namespace Gribo::prefabs {
namespace {

using engine::Vector3;

LevelRig& Rig(LevelBuild& build)
{
    LevelRig* rig = build.Find<LevelRig>();
    assert(rig != nullptr && "the level frame's begin shares the rig");
    return *rig;
}

// Sets position and rotation in world space after parenting, so the file's coordinates hold
// whatever the group's transform is. The rotation is about the vertical axis only.
engine::SceneObject& Root(LevelBuild& build, const LevelObject& object, engine::SceneObject& parent,
                          const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name, &parent.GetTransform());
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    // Registers the root under the object's m_id, which is separate from the "id" property that
    // numbers coins and portals.
    build.SetBuilt(object.m_id, root);
    return root;
}

// Without an audio service the source is still created, only with no clip, so callers can always
// store the returned reference.
engine::AudioSource& Sound(engine::SceneObject& object, const char* clip)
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

// A trigger volume on its own child, so the object's collider can be switched off alone.
engine::SceneObject& TriggerChild(engine::SceneObject& root, const char* tag, const Vector3& center,
                                  const Vector3& size)
{
    engine::SceneObject& child = root.GetScene().CreateObject("Collider", &root.GetTransform());
    child.SetTag(tag);
    auto& box = child.AddComponent<engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetTrigger(true);
    return child;
}

// Null is an expected result when there is no catalogue; BuildPortal handles it with substitute
// data.
const LevelData* TargetLevel(LevelBuild& build, int number)
{
    auto* catalogue = build.Scene().GetEngine().GetAssets().Find<LevelCatalogue>(kLevelCatalogueAsset);
    return catalogue != nullptr ? catalogue->FindByNumber(number) : nullptr;
}

// Tries each state from 0 up to Super, so it relies on Super staying the last enumerator and on
// the values having no gaps. A name that matches none gives Tutorial.
PlayerState::State StateNamed(const std::string& name)
{
    for (int i = 0; i <= static_cast<int>(PlayerState::State::Super); ++i)
    {
        const auto state = static_cast<PlayerState::State>(i);
        if (name == CharacterName(state))
        {
            return state;
        }
    }
    return PlayerState::State::Tutorial;
}

} // namespace

void BuildPlayerStart(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    rig.m_startCharacter = StateNamed(object.String("character"));
    // The starting respawn point is the first child of the points' parent.
    engine::SceneObject& point = Root(build, object, *rig.m_respawnPoints.Get(), "RespawnStart");
    rig.m_startRespawnPoint = point;
    rig.m_playerStart = object.m_position;
    // Called last so that the rig it receives already holds the start character, respawn point and
    // position.
    BuildPlayerBody(build, rig);
}

void BuildCoin(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    const int id = object.Int("id");
    engine::SceneObject& root = Root(build, object, *rig.m_coins.Get(), "Coin " + std::to_string(id));
    const CoinLook look = MakeCoinLook(root.GetTransform());
    look.m_graphics->AddComponent<RotatingCoin>(120.0f);
    // The centre height of 0.3 is half the box height of 0.6, so the trigger reaches from the
    // root's origin up to 0.6.
    engine::SceneObject& collider =
        TriggerChild(root, "Coin", Vector3(0.0f, 0.3f, 0.0f), Vector3(0.5f, 0.6f, 0.5f));
    engine::ParticleSystem& burst = AddCoinBurst(root, object.Int("points"));

    LevelObjectCoin::Settings settings;
    settings.m_ID = id;
    // The trigger lives on the child, so m_collider and m_colliderGO point there while m_go is the
    // root. Switching the child off leaves the graphics and the mark alone.
    settings.m_collider = *collider.GetComponent<engine::Collider>();
    settings.m_go = root;
    settings.m_colliderGO = collider;
    settings.m_graphics = *look.m_graphics;
    settings.m_mark = *look.m_mark;
    settings.m_particleSystem = burst;
    settings.m_particlesNumber = object.Int("points");
    settings.m_audioSource = Sound(root, "coin");
    root.AddComponent<LevelObjectCoin>(std::move(settings));
    // Swaps the coin and its trigger for the mark. With the collider child inactive, the coin
    // cannot be touched until something activates that child again.
    if (object.Bool("startAsMark"))
    {
        look.m_graphics->SetActive(false);
        collider.SetActive(false);
        look.m_mark->SetActive(true);
    }
}

void BuildPortal(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    const int id = object.Int("id");
    engine::SceneObject& root = Root(build, object, *rig.m_portals.Get(), "Portal " + std::to_string(id));
    const PortalLook look = MakePortalLook(root.GetTransform());
    look.m_graphics->AddComponent<RotatingCoin>(45.0f);
    engine::SceneObject& collider =
        TriggerChild(root, "Portal", Vector3(0.0f, 0.45f, 0.0f), Vector3(0.9f, 0.9f, 0.9f));

    engine::SceneObject& label = build.Scene().CreateObject("Number", &root.GetTransform());
    label.GetTransform().SetLocalPosition(Vector3(0.0f, 1.15f, 0.0f));
    // Flat on the ground plane facing the camera above.
    label.GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    // Only size and colour are set here; the label goes to LevelObjectPortal through m_text below.
    auto& text = label.AddComponent<engine::TextLabel3D>();
    text.m_characterSize = 0.45f;
    text.m_color = ui::palette::kText;

    LevelObjectPortal::Settings settings;
    settings.m_ID = id;
    settings.m_collider = *collider.GetComponent<engine::Collider>();
    settings.m_go = root;
    settings.m_colliderGO = collider;
    settings.m_graphics = *look.m_graphics;
    settings.m_particles = AddPortalBurst(root);
    // TargetLevel returns a plain pointer without ownership, so the data is copied into a shared
    // object that the portal can keep.
    if (const LevelData* target = TargetLevel(build, object.Int("targetLevel")))
    {
        settings.m_targetLevel = std::make_shared<const LevelData>(*target);
    }
    else
    {
        // A target that was not found still gives the portal non-null data carrying its number:
        // targetLevel 7 yields a LevelData whose settings have m_level 7 and defaults elsewhere.
        LevelData::Settings unknown;
        unknown.m_level = object.Int("targetLevel");
        settings.m_targetLevel = std::make_shared<const LevelData>(unknown);
    }
    settings.m_markDefault = *look.m_markDefault;
    settings.m_markFound = *look.m_markFound;
    settings.m_text = text;
    settings.m_audioSource = Sound(root, "portal");
    root.AddComponent<LevelObjectPortal>(std::move(settings));
}

void BuildRespawnPoint(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    Root(build, object, *rig.m_respawnPoints.Get(), "RespawnPoint " + std::to_string(object.m_id));
}

void BuildTransformationBase(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    engine::SceneObject& root = Root(build, object, *rig.m_bases.Get(), "Base " + object.String("character"));
    // Records the parts for AddPlayerBehaviours. An unmatched character name is recorded as
    // Tutorial, while the root's name keeps the file's text.
    rig.m_baseParts.push_back(
        BaseParts{root, StateNamed(object.String("character")), object.Bool("discovery")});
}

void BuildCameraStopper(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    engine::SceneObject& root =
        Root(build, object, *rig.m_cameraStoppers.Get(), "CameraStopper " + std::to_string(object.m_id));
    root.SetLayer(kCameraStopperLayer);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    // The file's size is flat, so its y becomes the depth along z: (4, 1) gives a box 4 wide, 2
    // high and 1 deep. With the centre at height 1 it spans 0 to 2 above the root.
    box.SetSize(Vector3(object.m_size.x, 2.0f, object.m_size.y));
    // As a trigger the box reports overlaps without pushing bodies that pass through it.
    box.SetTrigger(true);
}

} // namespace Gribo::prefabs
