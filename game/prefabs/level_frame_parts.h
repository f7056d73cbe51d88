// The parts of the level frame: the camera and looks (begin), the ball (the Player object's build),
// the player's and bases' behaviours and the world around the bricks (end), the panels (begin).
#pragma once

#include "engine/ui/icons.h"
#include "game/player/player_state.h"
#include "game/progress/character_to_find.h"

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

/// The camera carrier with its camera and listener, and the two post-processing looks.
void BuildCameraAndLooks(LevelBuild& build, LevelRig& rig);
/// The ball at the Player object: body, contact relay, hop, character state and starting graphics.
void BuildPlayerBody(LevelBuild& build, LevelRig& rig);
/// The bases' and respawn points' behaviours and the player's that need them.
void AddPlayerBehaviours(LevelBuild& build, LevelRig& rig);
/// The box, the glass and its cracks, the camera's glide, tilt gravity, the sun and sky.
void BuildWorld(LevelBuild& build, LevelRig& rig);
/// The behaviours of the pause, victory and game-over panels and of the victory sparks.
void AddPanels(const LevelScreens& screens);

} // namespace Gribo::prefabs
