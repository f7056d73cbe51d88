/*
 * Describes the Canon class to the level system: its properties with their defaults and limits,
 * its goal, its builder and its validity check. RegisterCanonPrefabs adds that description to the
 * registry, through which levels reach BuildCanon. The property names must stay the same as those
 * BuildCanon and the check read.
 */
#include "game/devices/canon/canon_prefabs.h"

#include "game/devices/canon/canon_builders.h"
#include "game/levels/level_properties.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

namespace Gribo {
namespace {

PrefabClass CanonClass()
{
    PrefabClass c;
    c.m_name = "Canon";
    c.m_doc = "The canon minigame: a rectangle that is its court, the canon at its centre. Rolling onto the "
              "canon's ring closes the court and the canon fires coins; grabbing coins worth the goal score "
              "wins the minigame, whose points join the coin score.";
    c.m_properties = {
        IntProperty("id", 1, 0, 1000000, "unique among the level's minigames; the saved id"),
        IntProperty("goalScore", 15, 1, 1000, "minigame score that wins it; added to the coin score"),
        IntProperty("projectiles", 4, 1, 16, "coins the canon fires, one per aim"),
        IntProperty("coinPoints", 5, 1, 100, "points of each fired coin"),
        FloatProperty("fireForce", 0.05f, 0.0, 1.0, "impulse given to a fired coin"),
        FloatProperty("turnSeconds", 1.5f, 0.1, 10.0, "time the canon spends turning to each aim"),
        FloatProperty("pauseSeconds", 0.5f, 0.0, 10.0, "pause after each shot")};
    c.m_goal = LevelGoal::FinishedMinigames;
    c.m_idProperty = "id";
    c.m_pointsProperty = "goalScore";
    c.m_build = &prefabs::BuildCanon;
    // The court size and the goal score are tested separately, so one object can get an error for
    // each.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        if (object.m_size.x < 3.0f || object.m_size.y < 3.0f)
        {
            report.Error(object.m_id, "", "a canon's court must be a rectangle of at least 3 x 3");
        }
        const int goal = object.Int("goalScore");
        const int points = object.Int("coinPoints");
        // With the defaults, 4 coins of 5 points make 20, so a goal of 15 passes and 25 is
        // refused. A goal of 16 leaves a remainder of 1 and is refused below, since FirstCanon
        // wins only on an exact score. The lower limit of 1 on coinPoints keeps the remainder from
        // dividing by zero.
        if (goal > object.Int("projectiles") * points)
        {
            report.Error(object.m_id, "goalScore",
                         "more than all the fired coins are worth: it cannot be won");
        }
        else if (goal % points != 0)
        {
            report.Error(object.m_id, "goalScore",
                         "not a whole number of coins: the score would jump past it and never win");
        }
    };
    return c;
}

} // namespace

void RegisterCanonPrefabs(PrefabRegistry& registry)
{
    registry.Add(CanonClass());
}

} // namespace Gribo
