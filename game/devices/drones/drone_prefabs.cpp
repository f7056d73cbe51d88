/*
 * Describes the drone family's level classes as data: each helper fills a PrefabClass with a name,
 * a doc text, its properties and the functions that build it and, where needed, link it.
 * RegisterDronePrefabs then hands the results to the registry. The classes refer to each other by
 * name: a property typed "DroneStation" must match the m_name set in StationClass, so a rename has
 * to reach the properties that use it. PushButton also carries a check, since the references it
 * needs depend on its action.
 */
#include "game/devices/drones/drone_prefabs.h"

#include "game/devices/drones/drone_builders.h"
#include "game/levels/level_properties.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

namespace Gribo {
namespace {

// Has no link function because none of its properties names another object.
PrefabClass StationClass()
{
    PrefabClass c;
    c.m_name = "DroneStation";
    c.m_doc =
        "A point in the air where a drone waits; drones fly between stations and fetch bombs from them.";
    // The numbers after the name are the default, the lower bound and the upper bound: 1.3 within
    // 0.4 to 1.9.
    c.m_properties = {
        FloatProperty("height", 1.3f, 0.4, 1.9, "height above the floor, under the screen glass")};
    c.m_build = &prefabs::BuildDroneStation;
    return c;
}

PrefabClass DroneClass()
{
    PrefabClass c;
    c.m_name = "Drone";
    c.m_doc = "A drone landed on the floor; while the ball is the Trigger or the Super it flies to its first "
              "station and obeys the push buttons.";
    c.m_properties = {
        ObjectProperty("firstStation", "DroneStation", true, "the station it takes off to"),
        FloatProperty("cruiseSpeed", 2.5f, 0.2, 10.0, "top speed between stations, units per second"),
        FloatProperty("acceleration", 3.0f, 0.2, 20.0,
                      "cruising acceleration and braking, units per second squared"),
        FloatProperty("turnSpeedMax", 6.0f, 0.5, 30.0, "upper bound of its turn rate"),
        FloatProperty("smoothTime", 0.45f, 0.05, 3.0, "seconds of the smoothed take-off and landing"),
        FloatProperty("arrivalDistance", 0.12f, 0.02, 1.0, "how near a station counts as there")};
    c.m_build = &prefabs::BuildDrone;
    // firstStation names another object of the level, which is why a link function goes with the
    // build function.
    c.m_link = &prefabs::LinkDrone;
    return c;
}

PrefabClass BombClass()
{
    PrefabClass c;
    c.m_name = "DroneBomb";
    c.m_doc = "A paint bomb waiting in its crate under a pick-up station; dropped by a drone it falls and "
              "lights up the nearest of its splatters.";
    // Only the first slot has its flag set to true, so a bomb lists one to four splatters.
    c.m_properties = {
        ObjectProperty("splatter1", "DroneSplatter", true,
                       "a splatter it may land near (the first wins ties)"),
        ObjectProperty("splatter2", "DroneSplatter", false, "another candidate splatter"),
        ObjectProperty("splatter3", "DroneSplatter", false, "another candidate splatter"),
        ObjectProperty("splatter4", "DroneSplatter", false, "another candidate splatter"),
        FloatProperty("visibleAfterLanding", 1.5f, 0.0, 30.0, "seconds the landed bomb stays in sight")};
    c.m_build = &prefabs::BuildDroneBomb;
    c.m_link = &prefabs::LinkDroneBomb;
    return c;
}

PrefabClass SplatterClass()
{
    PrefabClass c;
    c.m_name = "DroneSplatter";
    c.m_doc = "A paint stain hidden on the floor until a bomb lands by it; it may then reveal up to three "
              "coins, each followed by a flower.";
    c.m_properties = {
        ObjectProperty("reveal1", "Coin", false, "a coin hidden until the splatter shows"),
        ObjectProperty("reveal2", "Coin", false, "a second coin it reveals"),
        ObjectProperty("reveal3", "Coin", false, "a third coin it reveals"),
        FloatProperty("appearingDelay", 0.4f, 0.0, 10.0, "seconds between a coin and its flower")};
    c.m_build = &prefabs::BuildDroneSplatter;
    c.m_link = &prefabs::LinkDroneSplatter;
    return c;
}

PrefabClass PushButtonClass()
{
    PrefabClass c;
    c.m_name = "PushButton";
    c.m_doc = "A floor button the Trigger and the Super press by rolling onto it: it commands the drone "
              "waiting at a station.";
    // Every reference is flagged false here, since no single one is needed by all four actions:
    // None uses nothing, Drop only station, Get station, pickup and bomb, Move station and
    // myStation. The check below enforces this.
    c.m_properties = {
        EnumProperty("action", {"Move", "Get", "Drop", "None"}, "Move",
                     "Move: from myStation to station; Get: fetch bomb from pickup; Drop: let the bomb go"),
        ObjectProperty("station", "DroneStation", false,
                       "Move: the destination; Get and Drop: where the drone must be waiting"),
        ObjectProperty("myStation", "DroneStation", false, "Move: where the drone must be waiting"),
        ObjectProperty("pickup", "DroneStation", false, "Get: the station above the bomb"),
        ObjectProperty("bomb", "DroneBomb", false, "Get: the bomb fetched")};
    c.m_build = &prefabs::BuildPushButton;
    c.m_link = &prefabs::LinkPushButton;
    // Reports each gap on its own instead of stopping at the first. A Get button with only its
    // station set yields two errors, pickup and bomb; a Move button with nothing set also yields
    // two, station and myStation. The action is compared as text, so these strings must match the
    // options of the enum property.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        const std::string& action = object.String("action");
        if (action == "None")
        {
            return;
        }
        // Move, Get and Drop all reach this test; an id of 0 means the reference was left unset.
        if (object.Object("station") == 0)
        {
            report.Error(object.m_id, "station", "a push button's action must name the station of a drone");
        }
        if (action == "Move" && object.Object("myStation") == 0)
        {
            report.Error(object.m_id, "myStation", "a Move button must name the station the drone leaves");
        }
        if (action == "Get" && object.Object("pickup") == 0)
        {
            report.Error(object.m_id, "pickup", "a Get button must name the station above its bomb");
        }
        if (action == "Get" && object.Object("bomb") == 0)
        {
            report.Error(object.m_id, "bomb", "a Get button must name the bomb it fetches");
        }
    };
    return c;
}

} // namespace

void RegisterDronePrefabs(PrefabRegistry& registry)
{
    registry.Add(StationClass());
    registry.Add(DroneClass());
    registry.Add(BombClass());
    registry.Add(SplatterClass());
    registry.Add(PushButtonClass());
}

} // namespace Gribo
