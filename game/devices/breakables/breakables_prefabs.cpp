/*
 * Describes six breakables and movers to the level system and links each to its builder. A class
 * function fills a PrefabClass with a name, a help text, properties, a build function and, for
 * four of them, a check. Build functions read a property by the same string that the list
 * declares, so the two must change together. They create a root for the level object and pass the
 * property values to the builder, which adds the rest.
 */
#include "game/devices/breakables/breakables_prefabs.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "game/devices/breakables/breakable_builders.h"
#include "game/levels/level_build.h"
#include "game/levels/level_properties.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

#include <cmath>

namespace Gribo {
namespace {

using engine::Vector3;

// Places the root at the object's point, turned about the vertical axis only, and records it under
// the object's id through SetBuilt. The id also goes into the name: object 7 becomes "TurningStep
// 7".
engine::SceneObject& DeviceRoot(LevelBuild& build, const LevelObject& object, const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name + " " + std::to_string(object.m_id));
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

std::function<void(const LevelObject&, ValidationReport&)> NeedsRectangle(std::string what)
{
    // Captures the text by value, because the returned function outlives this call. Both sides
    // must pass: 3 by 0.2 is reported, 0.25 by 0.25 is accepted.
    return [what](const LevelObject& object, ValidationReport& report) {
        if (object.m_size.x < 0.25f || object.m_size.y < 0.25f)
        {
            report.Error(object.m_id, "", what + " must be a rectangle at least 0.25 wide");
        }
    };
}

PrefabClass BreakableWallClass()
{
    PrefabClass c;
    c.m_name = "BreakableWall";
    c.m_doc = "A wall (the rectangle) that the Hammer and the Super smash by rolling into it: its chunks fly "
              "from the point of impact and shrink away. Other characters bounce off it.";
    // chunkScale is a signed change, hence a range wholly below zero: at -0.4 per second a chunk
    // of scale 1 reaches 0 after 2.5 seconds.
    c.m_properties = {
        FloatProperty("force", 3.0f, 0.0, 100.0, "impulse factor given to the chunks at the point of impact"),
        FloatProperty("distanceMax", 2.0f, 0.05, 50.0,
                      "distance from the impact at which the impulse falls to 0"),
        FloatProperty("height", 1.0f, 0.25, 8.0, "height of the wall"),
        FloatProperty("chunkSize", 0.5f, 0.1, 4.0, "about the side of one chunk"),
        FloatProperty("chunkScale", -0.4f, -10.0, -0.01,
                      "scale a chunk changes per second once loose (shrinks)")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        WallDestruction::Settings settings;
        settings.m_force = object.Float("force");
        settings.m_distanceMax = object.Float("distanceMax");
        AddBreakableWall(DeviceRoot(build, object, "BreakableWall"), object.m_size, object.Float("height"),
                         object.Float("chunkSize"), object.Float("chunkScale"), std::move(settings));
    };
    c.m_check = NeedsRectangle("a breakable wall");
    return c;
}

PrefabClass MovingCubeClass()
{
    PrefabClass c;
    c.m_name = "MovingCube";
    c.m_doc = "A cube gliding back and forth between its point and the point plus (travelX, travelZ). The "
              "Hammer and the Super smash it into chunks and it stops for good; others bump into it.";
    // pieceShrink is a loss and so positive, the opposite sign to the wall's chunkScale; both
    // reach their builder unchanged.
    c.m_properties = {
        FloatProperty("travelX", 3.0f, -100.0, 100.0, "world x of the far end from the point"),
        FloatProperty("travelZ", 0.0f, -100.0, 100.0, "world z of the far end from the point (map up is +z)"),
        FloatProperty("size", 0.8f, 0.2, 4.0, "side of the cube"),
        FloatProperty("translationTime", 1.0f, 0.05, 30.0, "smooth time of the glide, seconds"),
        FloatProperty("explosionForce", 200.0f, 0.0, 10000.0,
                      "force of the explosion that scatters the chunks"),
        FloatProperty("pieceShrink", 0.8f, 0.01, 10.0, "scale a loose chunk loses per second")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        // Does not go through DeviceRoot: the travel is given in world axes, so the object's
        // rotation is left out and the cube stays square to them.
        engine::SceneObject& root = build.Scene().CreateObject("MovingCube " + std::to_string(object.m_id));
        root.GetTransform().SetPosition(object.m_position);
        build.SetBuilt(object.m_id, root);
        MovingCube::Settings settings;
        settings.m_translationTime = object.Float("translationTime");
        settings.m_explosionForce = object.Float("explosionForce");
        AddMovingCube(root, object.Float("size"),
                      Vector3(object.Float("travelX"), 0.0f, object.Float("travelZ")),
                      object.Float("pieceShrink"), std::move(settings));
    };
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // Travel on one axis is enough, and a negative one counts too: (0, -3) passes, (0.005, 0)
        // is reported.
        if (std::fabs(object.Float("travelX")) < 0.01f && std::fabs(object.Float("travelZ")) < 0.01f)
        {
            report.Error(object.m_id, "travelX", "a moving cube needs a far end away from its point");
        }
    };
    return c;
}

PrefabClass TurningStepClass()
{
    PrefabClass c;
    c.m_name = "TurningStep";
    c.m_doc = "A plank (the rectangle) level with the floor that flips half a turn about its length (its "
              "rectangle's height on the map) at regular intervals. Leave the floor empty under it.";
    c.m_properties = {
        FloatProperty("timeToWait", 2.0f, 0.0, 600.0, "seconds between flips"),
        FloatProperty("rotationSpeed", 4.0f, 0.1, 100.0, "interpolation rate of the flip, per second")};
    // The rectangle's y is the side along the root's z, so it becomes the length about which the
    // plank flips.
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        TurningCubeStep::Settings settings;
        settings.m_timeToWait = object.Float("timeToWait");
        settings.m_rotationSpeed = object.Float("rotationSpeed");
        AddTurningStep(DeviceRoot(build, object, "TurningStep"), object.m_size, settings);
    };
    c.m_check = NeedsRectangle("a turning step");
    return c;
}

PrefabClass TurningFaceClass()
{
    PrefabClass c;
    c.m_name = "TurningFace";
    c.m_doc = "A low cube whose top face turns over whenever the ball touches it (decor).";
    // The side comes from this property, not from the rectangle, so the range given here bounds it
    // and no shape check is set.
    c.m_properties = {FloatProperty("size", 0.8f, 0.2, 4.0, "side of the cube")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        AddTurningFace(DeviceRoot(build, object, "TurningFace"), object.Float("size"));
    };
    return c;
}

PrefabClass GameHammerClass()
{
    PrefabClass c;
    c.m_name = "GameHammer";
    c.m_doc = "A hammer on a post that strikes at regular intervals towards map up (turn the object to aim "
              "it); a hit from its head sends the ball back to its respawn point.";
    c.m_properties = {
        FloatProperty("length", 1.0f, 0.4, 4.0, "distance from the post to where the head strikes"),
        FloatProperty("timeToWait", 2.0f, 0.0, 600.0, "seconds between strikes")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        GameHammer::Settings settings;
        settings.m_timeToWait = object.Float("timeToWait");
        // The rotation applied here is what aims the hammer, since it strikes along the root's own
        // z axis.
        engine::SceneObject& root = DeviceRoot(build, object, "GameHammer");
        // Map up is world +z, the hammer's own strike direction.
        AddGameHammer(root, object.Float("length"), settings);
    };
    return c;
}

PrefabClass ManureBoxClass()
{
    PrefabClass c;
    c.m_name = "ManureBox";
    c.m_doc = "A low box of manure (the rectangle) that splashes where the ball lands in it, once until the "
              "ball has gone farther than maxDistance.";
    c.m_properties = {FloatProperty("maxDistance", 1.0f, 0.05, 50.0,
                                    "distance from the last splash that allows a new one")};
    // The rectangle is the line on which the rims are centred, so the finished box reaches 0.06
    // beyond it on each side.
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        ManureBox::Settings settings;
        settings.m_maxDistance = object.Float("maxDistance");
        AddManureBox(DeviceRoot(build, object, "ManureBox"), object.m_size, settings);
    };
    c.m_check = NeedsRectangle("a manure box");
    return c;
}

} // namespace

// The classes are temporaries, but their functions hold no references to locals: the build lambdas
// capture nothing and NeedsRectangle keeps its own copy of the text.
void RegisterBreakablesPrefabs(PrefabRegistry& registry)
{
    registry.Add(BreakableWallClass());
    registry.Add(MovingCubeClass());
    registry.Add(TurningStepClass());
    registry.Add(TurningFaceClass());
    registry.Add(GameHammerClass());
    registry.Add(ManureBoxClass());
}

} // namespace Gribo
