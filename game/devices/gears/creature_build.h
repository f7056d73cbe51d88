// What the creatures' and gears' level classes share: typed property declarations with ranges, and
// the small build steps every one of them takes (its root, a sound source, a clip from the bank).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/math/math_types.h"
#include "game/levels/level_properties.h"

#include <string>

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

namespace Gribo {
class LevelBuild;
}

namespace Gribo::creatures {

/// The object's root at its place and turn, recorded as built, under parent (the scene's root when null).
engine::SceneObject& Root(LevelBuild& build, const LevelObject& object, engine::SceneObject* parent,
                          const std::string& name);
/// A source on the "Game" group that waits to be played, with that clip (null clip: none).
engine::AudioSource& Sound(engine::SceneObject& object, const char* clip);
engine::ClipPtr Clip(engine::SceneObject& object, const char* name);

} // namespace Gribo::creatures
