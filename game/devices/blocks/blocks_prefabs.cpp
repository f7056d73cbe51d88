/*
 * Describes two level classes as data: each PrefabClass carries its editable properties with
 * defaults and ranges, a build function and a check function. Build reads the properties by name,
 * records a root object under the level object's id and leaves the assembly to AddScaledBlock or
 * AddSnake, while check only reports errors. SnakeChain turns a rectangle into the ordered cell
 * centres that AddSnake needs.
 */
#include "game/devices/blocks/blocks_prefabs.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "game/devices/blocks/block_builders.h"
#include "game/levels/level_build.h"
#include "game/levels/level_properties.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

#include <cmath>

namespace Gribo {
namespace {

using engine::Vector3;

// Turns the root about the vertical axis only, so a rotated device stays level with the floor.
engine::SceneObject& DeviceRoot(LevelBuild& build, const LevelObject& object, const std::string& name)
{
    engine::SceneObject& root = build.Scene().CreateObject(name + " " + std::to_string(object.m_id));
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

bool WholeCells(float extent)
{
    return extent >= 1.0f && std::fabs(extent - std::round(extent)) < 0.01f;
}

PrefabClass ScaledBlockClass()
{
    PrefabClass c;
    c.m_name = "ScaledBlock";
    c.m_doc =
        "A floor block (the rectangle, or one cell for a point) that shrinks away once the ball touches "
        "it and grows back after a while, never while the ball is in its space. Leave the floor empty "
        "under it.";
    c.m_properties = {
        FloatProperty("speedShrink", 1.5f, 0.05, 100.0, "scale lost per second once touched"),
        FloatProperty("speedDilate", 1.0f, 0.05, 100.0, "scale gained per second while growing back"),
        FloatProperty("timeBeforeDilate", 3.0f, 0.0, 600.0, "seconds gone before growing back")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        engine::SceneObject& root = DeviceRoot(build, object, "ScaledBlock");
        // Testing x alone is enough for objects that pass the check below, since it accepts either
        // a point, with both sides at zero or less, or a rectangle with both sides at least 0.25.
        const engine::Vector2 size = object.m_size.x > 0.0f ? object.m_size : engine::Vector2(1.0f);
        ScaledBlock::Settings settings;
        // These names must match the ones declared in m_properties above.
        settings.m_speedShrink = object.Float("speedShrink");
        settings.m_speedDilate = object.Float("speedDilate");
        settings.m_timeBeforeDilate = object.Float("timeBeforeDilate");
        AddScaledBlock(root, size, settings);
    };
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        const bool point = object.m_size.x <= 0.0f && object.m_size.y <= 0.0f;
        // A size of 0 by 0 is a point and passes; 2 by 0.1 and 0 by 2 are both reported, because
        // one side is too small.
        if (!point && (object.m_size.x < 0.25f || object.m_size.y < 0.25f))
        {
            report.Error(object.m_id, "",
                         "a shrinking block must be a point or a rectangle at least 0.25 wide");
        }
    };
    return c;
}

PrefabClass SnakeClass()
{
    PrefabClass c;
    c.m_name = "Snake";
    c.m_doc =
        "A closed chain of blocks around the border cells of the rectangle (clockwise on the map from its "
        "top "
        "left cell): a head glides from block to block, each block it reaches shows up and shrinks away at "
        "once, so a short trail runs around the chain. Leave the floor empty under the border.";
    c.m_properties = {
        FloatProperty("smoothTime", 0.25f, 0.01, 10.0, "smooth time of the head's glide, seconds"),
        FloatProperty("minDistance", 0.1f, 0.01, 1.0, "distance at which the head has reached a block"),
        FloatProperty("speedShrink", 0.8f, 0.05, 100.0, "scale a reached block loses per second"),
        FloatProperty("timeEnd", 1.0f, 0.0, 600.0, "seconds a vanished block stays hidden")};
    c.m_build = [](LevelBuild& build, const LevelObject& object) {
        // The root gets no position or rotation, unlike in DeviceRoot: SnakeChain already returns
        // world positions and AddSnake places the blocks by them.
        engine::SceneObject& root = build.Scene().CreateObject("Snake " + std::to_string(object.m_id));
        build.SetBuilt(object.m_id, root);
        SnakeBlock::Settings timings;
        timings.m_speedShrink = object.Float("speedShrink");
        timings.m_timeEnd = object.Float("timeEnd");
        Snake::Settings head;
        head.m_smoothTime = object.Float("smoothTime");
        head.m_minDistance = object.Float("minDistance");
        // The block size of 1 matches the one-unit step between neighbouring centres in
        // SnakeChain; changing only one of them would leave gaps or overlaps.
        AddSnake(root, SnakeChain(object), 1.0f, timings, head);
    };
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // A point is refused here, unlike for the shrinking block, because its zero size is below
        // one cell.
        if (!WholeCells(object.m_size.x) || !WholeCells(object.m_size.y))
        {
            report.Error(object.m_id, "", "a snake must be a rectangle of whole cells, at least one");
        }
        // SnakeChain lays its cells along the world's x and z axes and does not read the rotation,
        // so a turned rectangle would not match its chain.
        if (std::fabs(object.m_rotationDeg) > 0.01f)
        {
            report.Error(object.m_id, "", "a snake's rectangle cannot be rotated");
        }
    };
    return c;
}

} // namespace

// Takes the object's position as the centre of the rectangle. A 3 by 2 rectangle at the origin
// starts at x -1, z 0.5, runs right to x 1, steps down to z -0.5 and runs back to x -1: six cells.
std::vector<Vector3> SnakeChain(const LevelObject& object)
{
    // At least one column and one row, so an empty size gives a single cell instead of an empty
    // chain.
    const int columns = std::max(1, static_cast<int>(std::lround(object.m_size.x)));
    const int rows = std::max(1, static_cast<int>(std::lround(object.m_size.y)));
    // Cell (0, 0) is the top left one on the map: smallest x, largest z; map rows run towards -z.
    const Vector3 first = object.m_position + Vector3(-0.5f * (columns - 1), 0.0f, 0.5f * (rows - 1));
    std::vector<Vector3> chain;
    auto add = [&](int column, int row) {
        chain.push_back(first + Vector3(static_cast<float>(column), 0.0f, -static_cast<float>(row)));
    };
    if (columns == 1 || rows == 1)
    {
        // A line of cells: out along it and back.
        for (int i = 0; i < columns * rows; ++i)
        {
            add(columns == 1 ? 0 : i, columns == 1 ? i : 0);
        }
        // Leaves out both ends, so no cell follows itself when the chain wraps round: four cells
        // give 0, 1, 2, 3, 2, 1. One or two cells add nothing here.
        for (int i = columns * rows - 2; i > 0; --i)
        {
            add(columns == 1 ? 0 : i, columns == 1 ? i : 0);
        }
        return chain;
    }
    for (int x = 0; x < columns; ++x)
    {
        add(x, 0);
    }
    // Each side starts one cell past the corner that the side before it already added.
    for (int z = 1; z < rows; ++z)
    {
        add(columns - 1, z);
    }
    for (int x = columns - 2; x >= 0; --x)
    {
        add(x, rows - 1);
    }
    // Stops short of row 0, whose left cell opened the chain. A 3 by 3 rectangle gives 3 + 2 + 2 +
    // 1 = 8 cells; with two rows this loop adds nothing.
    for (int z = rows - 2; z > 0; --z)
    {
        add(0, z);
    }
    return chain;
}

void RegisterBlocksPrefabs(PrefabRegistry& registry)
{
    registry.Add(ScaledBlockClass());
    registry.Add(SnakeClass());
}

} // namespace Gribo
