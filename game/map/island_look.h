// The look of one island, built from code: a grassy disc on a rock cone, the level's number block
// (material 1 its face, material 2 its sides), its atmosphere (a glow whose gradient shows the
// island's atmosphere colour), the goal displays in a row in front of it, the trophy and the sign of
// a required character, each hidden until the island shows them. Everything is under "Body", the
// object the island's animations scale.
#pragma once

#include "game/map/island.h"

#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace Gribo {

class LevelData;

struct IslandLook
{
    engine::SceneObject* m_body = nullptr;
    engine::MeshRenderer* m_numberBlock = nullptr;
    engine::MeshRenderer* m_atmosphere = nullptr;
    engine::SceneObject* m_trophy = nullptr;
    engine::SceneObject* m_triangle = nullptr;
    engine::SpriteRenderer* m_triangleRenderer = nullptr;
    std::vector<Island::InfosGoals> m_goals;
};

IslandLook MakeIslandLook(engine::Transform& root, const LevelData& level,
                          const engine::Color& atmosphereColor);

/// The sign's pictures by character: 0 Super, 1 Hammer, 2 Harvester, 3 Trigger.
std::vector<engine::SpritePtr> RequiredCharacterSigns();

/// A glow: a disc whose vertex alpha falls from 1 at the centre to 0 at the rim, for the gradient
/// materials.
engine::MeshPtr MakeGlowDisc(float radius, int segments = 40);

} // namespace Gribo
