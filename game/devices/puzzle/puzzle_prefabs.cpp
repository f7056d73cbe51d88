/*
 * Turns level objects into puzzle tiles and the manager that watches them. Tiles are complete
 * after the build pass, while the manager has only a link step, because it refers to the tiles and
 * the target, which must be built by then. A starting orientation is an index from 0 to 3 here and
 * becomes a flag, 1 shifted left by the index, when handed to SimpleBaseTurn.
 */
#include "game/devices/puzzle/puzzle_prefabs.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "game/devices/puzzle/puzzle_looks.h"
#include "game/devices/puzzle/simple_base_manager_wall.h"
#include "game/devices/puzzle/simple_base_turn.h"
#include "game/devices/switches/device_properties.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"

namespace Gribo {
namespace {

using engine::Vector3;

// The order matters: the index is both the number of quarter turns and the bit position, so Right
// is index 1, 90 degrees and flag 2.
const std::vector<std::string> kAngles = {"Up", "Right", "Bottom", "Left"};
// The index is cast straight to StartState, so the order must follow that enum: Enabled 0,
// Disabled 1.
const std::vector<std::string> kStartStates = {"Enabled", "Disabled"};

// Returns null when there is no audio service, so the level can still be built without one.
engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

engine::AudioSource& Source(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    // The puzzle's components play their clips themselves with PlayOneShot, so nothing should
    // sound at load.
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    return source;
}

void BuildTile(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root = devices::DeviceRoot(build, object, "Tile " + std::to_string(object.m_id));
    const int32_t correct = object.Int("correctAngle");
    const devices::TileLook look = devices::MakeTileLook(root.GetTransform(), correct);
    // For example, "Bottom" gives 2: the arrow is turned 180 degrees and the flag below becomes 1
    // << 2, which is 4.
    const int start = devices::EnumIndex(kAngles, object.String("startAngle"));
    // The arrow starts as many quarter turns round as its starting orientation says.
    look.m_graphics->GetTransform().SetLocalRotation(
        engine::AngleAxis(90.0f * static_cast<float>(start), Vector3(0.0f, 1.0f, 0.0f)));

    // The collider has a child of its own, so the layer and tag set here apply to it and not to
    // the tile's root.
    engine::SceneObject& touch = build.Scene().CreateObject("Touch", &root.GetTransform());
    touch.SetLayer(kLevelBricksLayer);
    touch.SetTag("stone");
    auto& box = touch.AddComponent<engine::BoxCollider>();
    // Flush with the floor: rolling onto it meets only its edge (a slanted contact), and under a
    // tilt the ball climbs no step, however low.
    box.SetCenter(Vector3(0.0f, -0.03f, 0.0f));
    // Half the height is 0.03 and the centre is at -0.03, so the top face lies exactly at the
    // root's height. Change the two together.
    box.SetSize(Vector3(0.94f, 0.06f, 0.94f));

    SimpleBaseTurn::Settings settings;
    settings.m_tr = root.GetTransform();
    settings.m_collider = box;
    settings.m_graphics = look.m_graphics->GetTransform();
    settings.m_correctAngle = correct;
    // Must agree with the rotation given to the arrow above. Both advance one quarter per turn, so
    // a mismatch at load would never correct itself.
    settings.m_currentSpecialAngle = static_cast<SimpleBaseTurn::SpecialAngleOne>(1 << start);
    settings.m_audioClip = Clip(build.Scene().GetEngine(), "tile_turn");
    settings.m_audioSource = Source(root);
    root.AddComponent<SimpleBaseTurn>(settings);
}

void LinkManager(LevelBuild& build, const LevelObject& object)
{
    engine::SceneObject& root =
        devices::DeviceRoot(build, object, "TilePuzzle " + std::to_string(object.m_id));
    SimpleBaseManager::Settings settings;
    // The list follows the order of the file, and SimpleBaseManager::Start hands out the tiles'
    // indices from it.
    for (const LevelObject& other : build.File().m_objects)
    {
        if (other.m_class != "SimpleBaseTurn")
        {
            continue;
        }
        // A tile that was not built gets no entry, so it cannot keep the puzzle from being solved.
        if (engine::SceneObject* tile = build.Built(other.m_id))
        {
            settings.m_allSimpleBaseTurn.emplace_back(tile->GetComponent<SimpleBaseTurn>());
        }
    }
    engine::Engine& engine = build.Scene().GetEngine();
    settings.m_audioSource = Source(root);
    settings.m_audioClipVictory = Clip(engine, "puzzle_solved");
    settings.m_pitchVictory = object.Float("pitchVictory");
    settings.m_audioClipFailure = Clip(engine, "puzzle_broken");
    settings.m_pitchFailure = object.Float("pitchFailure");
    const auto startState = static_cast<SimpleBaseManagerWall::StartState>(
        devices::EnumIndex(kStartStates, object.String("startState")));
    root.AddComponent<SimpleBaseManagerWall>(settings, build.Built(object.Object("target")), startState);
}

PrefabClass TileClass()
{
    PrefabClass c;
    c.m_name = "SimpleBaseTurn";
    c.m_doc =
        "A puzzle tile flush with the floor: a quarter turn each time the ball lands on it from straight "
        "above. Gold notches show the sides its arrow must point to.";
    // At least one flag is required, since with 0 no orientation would ever be correct. Flags add
    // up: 5 accepts Up and Bottom, 15 accepts all four.
    c.m_properties = {
        devices::Int("correctAngle", 1, 1, 15,
                     "the correct orientations, flags: Up 1, Right 2, Bottom 4, Left 8"),
        devices::Enum("startAngle", kAngles, "Up", "where the arrow points at load (Up is up the map)")};
    c.m_build = &BuildTile;
    return c;
}

PrefabClass ManagerClass()
{
    PrefabClass c;
    c.m_name = "SimpleBaseManagerWall";
    c.m_doc = "The level's tile puzzle (every SimpleBaseTurn of the level): solving it shows or hides its "
              "target, breaking the solution puts the target back. At most one per level.";
    c.m_properties = {
        devices::Object("target", "Gate", true, "the gate shown or hidden"),
        devices::Enum(
            "startState", kStartStates, "Enabled",
            "Enabled: the target stands until the puzzle is solved; Disabled: it is hidden until then"),
        devices::Float("pitchVictory", 1.0f, 0.25, 4.0, "pitch of the solved sound"),
        devices::Float("pitchFailure", 1.0f, 0.25, 4.0, "pitch of the broken sound")};
    // Tiles reach the manager through one static pointer, so a second manager would replace the
    // first and leave it unchecked.
    c.m_maxCount = 1;
    // There is no build step: LinkManager creates the manager's root object itself.
    c.m_link = &LinkManager;
    return c;
}

} // namespace

void RegisterPuzzlePrefabs(PrefabRegistry& registry)
{
    registry.Add(TileClass());
    registry.Add(ManagerClass());
}

} // namespace Gribo
