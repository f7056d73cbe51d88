/*
 * Gives the level classes their common steps: a placed root that is recorded under its object's
 * id, and a sound source with a clip from the audio service's bank.
 */
#include "game/devices/gears/creature_build.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "game/levels/level_build.h"

namespace Gribo::creatures {

engine::SceneObject& Root(LevelBuild& build, const LevelObject& object, engine::SceneObject* parent,
                          const std::string& name)
{
    engine::SceneObject& root =
        build.Scene().CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    // Set in world space after parenting, so the object lands at its level position wherever the
    // parent is.
    root.GetTransform().SetPosition(object.m_position);
    root.GetTransform().SetRotation(
        engine::AngleAxis(object.m_rotationDeg, engine::Vector3(0.0f, 1.0f, 0.0f)));
    build.SetBuilt(object.m_id, root);
    return root;
}

engine::ClipPtr Clip(engine::SceneObject& object, const char* name)
{
    // Without an audio service the clip is null, and Sound() still returns a source.
    auto* audio = object.GetEngine().GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

engine::AudioSource& Sound(engine::SceneObject& object, const char* clip)
{
    // Each call adds another source, so two calls on one object give it two.
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    if (clip != nullptr)
    {
        source.SetClip(Clip(object, clip));
    }
    return source;
}

} // namespace Gribo::creatures
