// What the level's prefabs share while one level scene is built: the level-wide objects made by
// the level frame and the things the objects' builders gather for the frame's end to wire.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/player_state.h"
#include "game/prefabs/level_ui.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::prefabs {

struct BaseParts
{
    engine::Ref<engine::SceneObject> m_root;
    PlayerState::State m_character = PlayerState::State::Tutorial;
    bool m_discovery = false;
    bool m_startingOnly = false;
};

struct LevelRig
{
    engine::Ref<engine::SceneObject> m_levelManager;
    /// Parents of the level's collectables, one per content.
    engine::Ref<engine::SceneObject> m_coins;
    engine::Ref<engine::SceneObject> m_portals;
    /// Its direct children are the respawn points; the first is where the level starts.
    engine::Ref<engine::SceneObject> m_respawnPoints;
    engine::Ref<engine::SceneObject> m_bases;
    engine::Ref<engine::SceneObject> m_cameraStoppers;
    /// Where the Player object stands, and its starting character.
    engine::Vector3 m_playerStart{0.0f};
    PlayerState::State m_startCharacter = PlayerState::State::Tutorial;
    engine::Ref<engine::SceneObject> m_startRespawnPoint;
    std::vector<BaseParts> m_baseParts;
    /// The ball, made by the frame's end.
    engine::Ref<engine::SceneObject> m_player;
    LevelScreens m_screens;
};

} // namespace Gribo::prefabs
