/*
 * Builds a level in fixed steps, bricks first, handing one LevelBuild through the frame and both
 * object passes so that later steps can look up what earlier ones built.
 */
#include "game/levels/level_bricks.h"
#include "game/levels/level_build.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"

#include "engine/core/log.h"

namespace Gribo {

void BuildLevelScene(engine::Scene& scene, const LevelFile& file, const PrefabRegistry& registry)
{
    BuildLevelBricks(scene, file);
    LevelBuild build(scene, file);
    // Calling an empty std::function throws, so each optional step is tested first.
    if (registry.FrameBegin())
    {
        registry.FrameBegin()(build);
    }
    for (const LevelObject& object : file.m_objects)
    {
        // The file was checked against this registry: every class is known.
        if (const PrefabClass* prefabClass = registry.Find(object.m_class);
            prefabClass && prefabClass->m_build)
        {
            prefabClass->m_build(build, object);
        }
    }
    // A second loop, because object 3 may refer to object 9, which does not exist until the first
    // loop has reached it.
    for (const LevelObject& object : file.m_objects)
    {
        if (const PrefabClass* prefabClass = registry.Find(object.m_class);
            prefabClass && prefabClass->m_link)
        {
            prefabClass->m_link(build, object);
        }
    }
    if (registry.FrameEnd())
    {
        registry.FrameEnd()(build);
    }
}

} // namespace Gribo
