// The classes a level file may place and how each is built into the level scene.
#include "game/levels/level_prefabs.h"

#include "game/devices/device_prefabs.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/levels/level_build.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"
#include "game/prefabs/level_frame.h"
#include "game/prefabs/level_objects.h"

namespace Gribo {
namespace {

// These texts are the values a level file may write. The vectors are filled during static
// initialisation, so registration must not run from another file's static initialiser.
const std::vector<std::string> kCharacters = {"Tutorial", "Harvester", "Hammer", "Trigger", "Super"};
// Leaves out Tutorial, so a level can start with that character but no base can give it.
const std::vector<std::string> kFoundCharacters = {"Harvester", "Hammer", "Trigger", "Super"};

// The count limits matter to the builders: LevelRig has room for one start position, one start
// character and one ball, so a second Player would have nowhere to go.
PrefabClass PlayerClass()
{
    PrefabClass c;
    c.m_name = "Player";
    c.m_doc = "Where the ball starts (and its first respawn point). Exactly one per level.";
    c.m_properties = {
        EnumProperty("character", kCharacters, "Tutorial", "the character the level starts with")};
    c.m_minCount = 1;
    c.m_maxCount = 1;
    c.m_build = &prefabs::BuildPlayerStart;
    return c;
}

// The numbers of an IntProperty are the default, the minimum and the maximum: points starts at 1
// and may go from 1 to 100. m_idProperty and m_pointsProperty refer to properties by their text,
// so a renamed property must be renamed there too.
PrefabClass CoinClass()
{
    PrefabClass c;
    c.m_name = "Coin";
    c.m_doc = "A coin; the Harvester and the Super take it, the Hammer and the Trigger see only its mark.";
    c.m_properties = {
        IntProperty("id", 0, 0, 1000000, "unique among the level's coins; the saved id"),
        IntProperty("points", 1, 1, 100, "points scored, also the burst's particle count"),
        BoolProperty("startAsMark", false, "shows only its mark until the player changes character")};
    c.m_goal = LevelGoal::GrabbedCoins;
    c.m_idProperty = "id";
    c.m_pointsProperty = "points";
    c.m_build = &prefabs::BuildCoin;
    return c;
}

// Counts towards its own goal and, unlike a coin, names no points property. The target is a save
// key that starts at 0: the default 1 reveals level 2 of the map, and level 5 would be written as
// 4.
PrefabClass PortalClass()
{
    PrefabClass c;
    c.m_name = "Portal";
    c.m_doc = "A portal: rolling through it reveals another level on the map.";
    c.m_properties = {IntProperty("id", 0, 0, 1000000, "unique among the level's portals; the saved id"),
                      IntProperty("targetLevel", 1, 0, 999,
                                  "save key of the level it reveals (level N of the map is N - 1)")};
    c.m_goal = LevelGoal::FoundPortals;
    c.m_idProperty = "id";
    c.m_build = &prefabs::BuildPortal;
    return c;
}

// Takes no properties and sets no count limits. The start's own point is not placed through this
// class but comes with the Player.
PrefabClass RespawnPointClass()
{
    PrefabClass c;
    c.m_name = "RespawnPoint";
    c.m_doc = "A respawn point: the ball comes back to the last one it rolled through.";
    c.m_build = &prefabs::BuildRespawnPoint;
    return c;
}

// The character comes from the shorter list, so a file that asks for Tutorial here names a value
// outside the property's options.
PrefabClass TransformationBaseClass()
{
    PrefabClass c;
    c.m_name = "TransformationBase";
    c.m_doc = "A pad that changes the ball into its character; a discovery base is where the level's "
              "character is found.";
    c.m_properties = {
        EnumProperty("character", kFoundCharacters, "Harvester", "the character it gives"),
        BoolProperty("discovery", false, "the level's discovery base: works once, for the first find")};
    c.m_build = &prefabs::BuildTransformationBase;
    return c;
}

PrefabClass CameraStopperClass()
{
    PrefabClass c;
    c.m_name = "CameraStopper";
    c.m_doc = "A rectangle: while the ball is inside, the camera holds on its centre.";
    c.m_build = &prefabs::BuildCameraStopper;
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // One flat side is enough to fail: a size of 3 by 0 is an error just like 0 by 0, because
        // no ball could be inside it.
        if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
        {
            report.Error(object.m_id, "", "a camera stopper must be a rectangle with a size");
        }
    };
    return c;
}

} // namespace

// A class missing here is unknown to the registry, even if its builder exists. The two frame
// functions enclose the object builders: these rely on the parents made by the first and leave
// parts in the rig for the second.
void RegisterLevelPrefabs(PrefabRegistry& registry)
{
    registry.Add(PlayerClass());
    registry.Add(CoinClass());
    registry.Add(PortalClass());
    registry.Add(RespawnPointClass());
    registry.Add(TransformationBaseClass());
    registry.Add(CameraStopperClass());
    RegisterDevicePrefabs(registry);
    registry.SetLevelFrame(&prefabs::BeginLevelFrame, &prefabs::EndLevelFrame);
}

} // namespace Gribo
