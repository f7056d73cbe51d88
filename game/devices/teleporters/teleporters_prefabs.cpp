/*
 * Turns the Teleporter objects of a level into working scene objects through three callbacks
 * carried by one PrefabClass. The build step makes the root with its look, entry volume, sound,
 * particles and behaviour. The link step joins a teleporter to its target, and can do so only when
 * both have been built. The level check needs no scene: it works on the file's bricks and
 * positions and writes to the report.
 */
#include "game/devices/teleporters/teleporters_prefabs.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/devices/switches/device_properties.h"
#include "game/devices/teleporters/teleporter.h"
#include "game/devices/teleporters/teleporter_looks.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

#include <cmath>

namespace Gribo {
namespace {

using engine::Vector3;

// Gives a null clip when the engine has no audio service, so building goes on without sound.
engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

void BuildTeleporter(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        devices::DeviceRoot(build, object, "Teleporter " + std::to_string(object.m_id));
    const devices::TeleporterLook look = devices::MakeTeleporterLook(root.GetTransform());
    engine::SceneObject& volume = build.Scene().CreateObject("Trigger", &root.GetTransform());
    auto& box = volume.AddComponent<engine::BoxCollider>();
    // Centre 0.4 and height 0.8 make the volume span y 0 to 0.8 above the root. The arrival point
    // at 0.3 is inside it, so a ball that arrives also enters the target's own volume; that is why
    // the target has to be busy at that moment.
    box.SetCenter(Vector3(0.0f, 0.4f, 0.0f));
    box.SetSize(Vector3(0.8f, 0.8f, 0.8f));
    box.SetTrigger(true);
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");

    engine::Engine& engine = build.Scene().GetEngine();
    Teleporter::Settings settings;
    settings.m_materialOk = look.m_materialOk;
    if (look.m_renderer != nullptr)
    {
        settings.m_renderer = *look.m_renderer;
    }
    settings.m_trigger = box;
    settings.m_timeBeforeReposition = object.Float("delay");
    settings.m_playerPosition = look.m_arrival->GetTransform();
    settings.m_particlesSystem = prefabs::AddTransformBurst(root, ui::palette::kBlue);
    settings.m_audioSource = source;
    settings.m_audioContact = Clip(engine, "teleport");
    settings.m_audioGo = Clip(engine, "teleport_go");
    // Without a rig the character stays at the Settings default, Tutorial.
    if (const auto* rig = build.Find<prefabs::LevelRig>())
    {
        settings.m_playerState = rig->m_startCharacter;
    }
    // A hidden teleporter is created, and reads the find, when it first shows.
    root.SetActive(object.Bool("startActive"));
    // Must stay after SetActive: added to a root that is still active, a hidden teleporter would
    // read the find at load.
    root.AddComponent<Teleporter>(settings);
}

// Separate from the build because a target may come later in the level, or two teleporters may
// target each other. If either object was not built, the target is left unset.
void LinkTeleporter(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject* root = build.Built(object.m_id);
    engine::SceneObject* target = build.Built(object.Object("target"));
    if (root != nullptr && target != nullptr)
    {
        root->GetComponent<Teleporter>()->p_targetTeleporter(target->GetComponent<Teleporter>());
    }
}

// The ball must arrive on a floor brick and clear of every wall brick.
void CheckArrival(const LevelObject& object, const LevelFile& file, ValidationReport& report)
{
    const int targetId = object.Object("target");
    if (targetId == object.m_id)
    {
        report.Error(object.m_id, "target", "a teleporter cannot send the player to itself");
        return;
    }
    const LevelObject* target = file.FindObject(targetId);
    // A target id that matches no object ends the check without a report from here.
    if (target == nullptr)
    {
        return;
    }
    // The ball (radius 0.25) arrives on the target's centre: a floor brick under it, no wall brick
    // near enough to overlap it.
    constexpr float kHalfCell = 0.5f;
    constexpr float kBallRadius = 0.25f;
    bool floor = false;
    for (const LevelBrick& brick : file.m_bricks)
    {
        const Vector3 cell = file.CellCentre(brick.m_cellX, brick.m_cellY);
        const float dx = std::fabs(cell.x - target->m_position.x);
        const float dz = std::fabs(cell.z - target->m_position.z);
        // Level 0 bricks are floor. The test includes the edge, so a target exactly between two
        // cells is carried by either one.
        if (brick.m_baseLevel == 0)
        {
            floor = floor || (dx <= kHalfCell && dz <= kHalfCell);
            continue;
        }
        // A level 1 brick starts at height 0, and each level above adds kBrickHeight. The arriving
        // ball's top is at 0.3 + 0.25 = 0.55, so a brick whose bottom is at or above that passes
        // overhead and is ignored.
        const float bottom = kBrickHeight * static_cast<float>(brick.m_baseLevel - 1);
        // The limit is 0.5 + 0.25 = 0.75 on each axis: a wall centre 0.7 away on both is refused,
        // one exactly 0.75 away on either only touches and is accepted. Near corners this square
        // test is stricter than the round ball.
        if (dx < kHalfCell + kBallRadius && dz < kHalfCell + kBallRadius &&
            bottom < devices::kArrivalHeight + kBallRadius)
        {
            report.Error(object.m_id, "target",
                         "its target " + std::to_string(targetId) +
                             " stands in a wall: the player would arrive inside it");
            // One wall is enough: stopping here gives a single error per teleporter and skips the
            // floor test.
            return;
        }
    }
    if (!floor)
    {
        report.Error(object.m_id, "target",
                     "its target " + std::to_string(targetId) + " has no floor brick under it");
    }
}

// The property names are the keys that BuildTeleporter, LinkTeleporter and CheckArrival read, so a
// rename has to be made in both places.
PrefabClass TeleporterClass()
{
    PrefabClass c;
    c.m_name = "Teleporter";
    c.m_doc =
        "Once the Trigger is found, sends a Trigger or Super player to its target teleporter: the ball "
        "freezes, then arrives still on the target, which sends nobody back until the ball has left it.";
    c.m_properties = {
        devices::Object("target", "Teleporter", true, "where it sends the player"),
        devices::Float("delay", 0.5f, 0.0, 10.0, "seconds the player stays frozen before the jump"),
        devices::Bool(
            "startActive", true,
            "placed at load; a hidden one (shown by a switch) reads whether the Trigger is found when it "
            "first shows")};
    c.m_build = &BuildTeleporter;
    c.m_link = &LinkTeleporter;
    c.m_checkInLevel = &CheckArrival;
    return c;
}

} // namespace

void RegisterTeleportersPrefabs(PrefabRegistry& registry)
{
    registry.Add(TeleporterClass());
}

} // namespace Gribo
