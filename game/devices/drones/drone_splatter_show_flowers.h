// DroneSplatterShowFlowers: on the splatter's object, so it starts when a bomb first shows the
// splatter. It shows the level objects it hides one after the other, each followed by its flower
// (flower i goes with object i), spaced by the appearing delay in game time. An object collected in
// an earlier play stays hidden; its flower grows all the same.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace Gribo {

class LevelContentBase;
class LevelObjectBase;

class DroneSplatterShowFlowers final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Inactive at first; at least as many as the objects.
        std::vector<engine::Ref<engine::SceneObject>> m_flowers;
        /// Inactive at first.
        std::vector<engine::Ref<LevelObjectBase>> m_allObjectBase;
        engine::Ref<LevelContentBase> m_levelContentBase;
        float m_appearingDelay = 0.0f; ///< seconds of game time
    };

    explicit DroneSplatterShowFlowers(Settings settings);
    DroneSplatterShowFlowers(const DroneSplatterShowFlowers& other) = default;

protected:
    void Start() override;

private:
    engine::Sequence ShowOneByOne();

    std::vector<engine::Ref<engine::SceneObject>> _flowers;
    std::vector<engine::Ref<LevelObjectBase>> _allObjectBase;
    engine::Ref<LevelContentBase> _levelContentBase;
    float _appearingDelay;
};

} // namespace Gribo
