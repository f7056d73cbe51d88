// The parts of the level frame's end: the player rig with the bases and respawn points, the
// world (box, glass, camera, tilt gravity, light, sky, looks) and the panels' behaviours.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/icons.h"
#include "game/player/player_state.h"
#include "game/progress/character_to_find.h"

namespace engine {
class AudioListener;
class AudioSource;
class Camera;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace Gribo {
class LevelBuild;
struct LevelFile;
} // namespace Gribo

namespace Gribo::prefabs {

struct LevelRig;
struct LevelScreens;

/// The ceiling hits that break the screen glass.
inline constexpr int kCracksToBreak = 3;
/// Height of the screen glass's lower face above the floor: four wall bricks.
inline constexpr float kCeilingHeight = 2.0f;

bool HasCharacterToFind(const LevelFile& file);
PlayerState::State StateOf(CharacterToFind character);
engine::Icon CharacterIcon(CharacterToFind character);

struct FrameParts
{
    engine::Ref<engine::AudioListener> m_listener;
    /// Plays the counters' sounds.
    engine::Ref<engine::AudioSource> m_uiSource;
    engine::Ref<engine::SceneObject> m_volumeStandard;
    engine::Ref<engine::SceneObject> m_volumeGameOver;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Rigidbody> m_playerBody;
};

/// The player body and its behaviours, the bases' and respawn points' behaviours.
engine::Rigidbody& BuildPlayerRig(LevelBuild& build, LevelRig& rig);
/// The box, the glass and its cracks, the camera rig, tilt gravity, the light, sky and looks.
FrameParts BuildWorld(LevelBuild& build, LevelRig& rig, engine::Rigidbody& playerBody);
/// Everything the level controller is wired to, player first.
FrameParts BuildFrameParts(LevelBuild& build, LevelRig& rig);
/// The behaviours of the pause, victory and game-over panels and of the victory sparks.
void AddPanels(const LevelScreens& screens);

} // namespace Gribo::prefabs
