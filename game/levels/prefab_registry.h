// The prefab classes a level file may place: each class names its properties (what the level
// editor offers and the loader checks) and the functions that build it into the level scene.
// Building runs in passes: the level frame's begin, every object's build in file order, every
// object's link (all objects exist by then), the level frame's end.
#pragma once

#include "game/levels/level_properties.h"
#include "game/progress/level_goal.h"

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Gribo {

class LevelBuild;
class ValidationReport;
struct LevelFile;

struct PrefabClass
{
    std::string m_name;
    std::string m_doc;
    std::vector<PropertyDecl> m_properties;
    /// Objects with a goal have ids unique among the objects of the same goal; 0 = no goal.
    LevelGoal m_goal = LevelGoal(0);
    std::string m_idProperty;     ///< Int property holding the id, for objects with a goal
    std::string m_pointsProperty; ///< coins: the sum over the level must equal the map's totalPoints
    int m_minCount = 0;
    int m_maxCount = INT_MAX;
    std::function<void(LevelBuild&, const LevelObject&)> m_build;       ///< first pass: create
    std::function<void(LevelBuild&, const LevelObject&)> m_link;        ///< second pass (may be empty)
    std::function<void(const LevelObject&, ValidationReport&)> m_check; ///< extra checks (may be empty)
    /// Extra checks that read the rest of the level: its bricks, the objects referenced (may be empty).
    std::function<void(const LevelObject&, const LevelFile&, ValidationReport&)> m_checkInLevel;

    const PropertyDecl* FindProperty(std::string_view name) const;
};

class PrefabRegistry
{
public:
    using FrameStep = std::function<void(LevelBuild&)>;

    /// A class of a name already added replaces the earlier one.
    void Add(PrefabClass prefabClass);
    const PrefabClass* Find(std::string_view name) const;
    const std::vector<PrefabClass>& Classes() const { return _classes; }

    /// Level-wide pieces every level has (controller, player rig, camera, UI): begin runs before
    /// the object pass, end after the link pass. Either may be empty.
    void SetLevelFrame(FrameStep begin, FrameStep end);
    const FrameStep& FrameBegin() const { return _frameBegin; }
    const FrameStep& FrameEnd() const { return _frameEnd; }

private:
    std::vector<PrefabClass> _classes;
    FrameStep _frameBegin;
    FrameStep _frameEnd;
};

} // namespace Gribo
