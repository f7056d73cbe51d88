// What the level's prefabs share while one level scene is built (LevelBuild::Find<LevelRig>()).
// Ready for every object's build: the parents, the level controller and its screens, the camera
// and the looks. Ready from the Player object's build on (so in every link): the ball, its body
// and its character state. The frame's end adds the behaviours that need every object.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/player_state.h"
#include "game/prefabs/level_ui.h"

#include <vector>

namespace engine {
class AudioListener;
class AudioSource;
class Camera;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace Gribo {
class LevelManager;
}

namespace Gribo::prefabs {

struct BaseParts
{
    engine::Ref<engine::SceneObject> m_root;
    PlayerState::State m_character = PlayerState::State::Tutorial;
    bool m_discovery = false;
};

struct LevelRig
{
    // The level frame's begin.
    engine::Ref<engine::SceneObject> m_levelManagerObject;
    engine::Ref<LevelManager> m_levelManager;
    /// Parents of the level's collectables, one per content.
    engine::Ref<engine::SceneObject> m_coins;
    engine::Ref<engine::SceneObject> m_portals;
    /// Its direct children are the respawn points; the Player object's comes first.
    engine::Ref<engine::SceneObject> m_respawnPoints;
    engine::Ref<engine::SceneObject> m_bases;
    engine::Ref<engine::SceneObject> m_cameraStoppers;
    LevelScreens m_screens;
    engine::Ref<engine::SceneObject> m_cameraCarrier;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::AudioListener> m_listener;
    /// Plays the counters' sounds.
    engine::Ref<engine::AudioSource> m_uiSource;
    engine::Ref<engine::SceneObject> m_volumeStandard;
    engine::Ref<engine::SceneObject> m_volumeGameOver;

    // The Player object's build.
    engine::Vector3 m_playerStart{0.0f};
    PlayerState::State m_startCharacter = PlayerState::State::Tutorial;
    engine::Ref<engine::SceneObject> m_startRespawnPoint;
    engine::Ref<engine::SceneObject> m_player;
    engine::Ref<engine::Rigidbody> m_playerBody;
    engine::Ref<PlayerState> m_playerState;
    /// The player's own sounds and bursts.
    engine::Ref<engine::SceneObject> m_playerEffects;

    // The bases' builds, for the frame's end.
    std::vector<BaseParts> m_baseParts;
};

} // namespace Gribo::prefabs
