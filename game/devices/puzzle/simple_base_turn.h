// SimpleBaseTurn: a puzzle tile that turns a quarter turn each time the player lands on it from
// straight above (a contact normal equal to the tile's up). Each landing plays its sound; after a
// turn the level's manager checks every tile.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Collider;
class Transform;
} // namespace engine

namespace Gribo {

class SimpleBaseTurn final : public engine::Behaviour
{
public:
    /// Flags: the orientations in which the tile is correct.
    enum class SpecialAngle : int32_t
    {
        Up = 1,
        Right = 2,
        Bottom = 4,
        Left = 8,
    };
    /// One orientation (same values).
    enum class SpecialAngleOne : int32_t
    {
        Up = 1,
        Right = 2,
        Bottom = 4,
        Left = 8,
    };

    struct Settings
    {
        /// The tile's frame: contact normals are measured in it.
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<engine::Collider> m_collider;
        /// The part that visibly turns.
        engine::Ref<engine::Transform> m_graphics;
        /// Bitwise or of SpecialAngle values.
        int32_t m_correctAngle = static_cast<int32_t>(SpecialAngle::Up);
        /// Must match the graphics' starting orientation.
        SpecialAngleOne m_currentSpecialAngle = SpecialAngleOne::Up;
        engine::ClipPtr m_audioClip;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    bool m_isOk = false;
    /// The tile's index in the manager's list; set by the manager before the first frame.
    int m_index = -1;

    SimpleBaseTurn() = default;
    explicit SimpleBaseTurn(const Settings& settings);
    SimpleBaseTurn(const SimpleBaseTurn& other);

    /// Recomputes m_isOk from the current orientation.
    void CheckValue();
    SpecialAngleOne p_currentSpecialAngle() const { return _currentSpecialAngle; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Landing(const CollisionManager::ReturnedObject& contact);

    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _graphics;
    int32_t _correctAngle = static_cast<int32_t>(SpecialAngle::Up);
    SpecialAngleOne _currentSpecialAngle = SpecialAngleOne::Up;
    engine::ClipPtr _audioClip;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Subscription _collisionEnter;
};

} // namespace Gribo
