// The looks of the level's things: each is a small tree of mesh renderers under a new object, so
// the behaviours can show, hide and turn its parts. Colours follow the menus' palette; each
// character has the colour of its icon.
#pragma once

#include "engine/math/math_types.h"
#include "game/player/player_state.h"

#include <string>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::prefabs {

engine::Color CharacterColor(PlayerState::State state);
const char* CharacterName(PlayerState::State state);

/// The character's graphics, sized for the ball of radius 0.25 at the parent's origin.
engine::SceneObject& MakeCharacterLook(engine::Transform& parent, PlayerState::State state);

struct CoinLook
{
    engine::SceneObject* m_graphics = nullptr;
    /// The flat ring left in the coin's place while it cannot be taken.
    engine::SceneObject* m_mark = nullptr;
};
CoinLook MakeCoinLook(engine::Transform& parent);

struct PortalLook
{
    engine::SceneObject* m_graphics = nullptr;
    engine::SceneObject* m_markDefault = nullptr;
    engine::SceneObject* m_markFound = nullptr;
};
PortalLook MakePortalLook(engine::Transform& parent);

struct PadLook
{
    engine::SceneObject* m_root = nullptr;
    /// The part that spins (respawn points) or the ground quad (bases).
    engine::SceneObject* m_top = nullptr;
};
/// A respawn point: a low ring on the floor with a marker that spins while it is current.
PadLook MakeRespawnPointLook(engine::Transform& parent);
/// A transformation base in the character's colour; discovery bases carry a ground ring that grows.
PadLook MakeBaseLook(engine::Transform& parent, PlayerState::State character, bool discovery);

} // namespace Gribo::prefabs
