// ScreenBreakages: the cracks of the screen glass. Each counting ceiling hit whose point is seen
// on the screen shows the next crack image there (in canvas units, at a random whole-degree angle)
// with its own sound; showing the last image destroys the screen, which ends the level in a game
// over through the level controller, once.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/game_object_and_rect_transform.h"

#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Canvas;
} // namespace engine

namespace Gribo {

class ScreenBreakages final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The screen-space canvas holding the crack images.
        engine::Ref<engine::Canvas> m_canvas;
        /// The camera that renders the level.
        engine::Ref<engine::Camera> m_camera;
        /// Cracks already shown (0 for an intact screen).
        int m_currentBreakage = 0;
        /// Used in order; inactive, anchored at the canvas's lower-left corner (anchors (0, 0)).
        std::vector<GameObjectAndRectTransform> m_breakImages;
        /// Sound of crack i is element i; at least as many as images.
        std::vector<engine::ClipPtr> m_audioClips;
        engine::Ref<engine::AudioSource> m_audioSource;
        float m_pitchMin = 1.0f;
        float m_pitchMax = 1.0f;
    };

    ScreenBreakages() = default;
    explicit ScreenBreakages(const Settings& settings);
    ScreenBreakages(const ScreenBreakages& other);

    /// A counting hit at a world point.
    void HaveContact2(engine::Vector3 point);

    int p_currentBreakage() const { return _currentBreakage; }
    bool p_isScreenDestroyed() const { return _isScreenDestroyed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCrack(const engine::Vector2& screenPixels);

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Camera> _camera;
    int _currentBreakage = 0;
    std::vector<GameObjectAndRectTransform> _breakImages;
    bool _isScreenDestroyed = false;
    std::vector<engine::ClipPtr> _audioClips;
    engine::Ref<engine::AudioSource> _audioSource;
    float _pitchMin = 1.0f;
    float _pitchMax = 1.0f;

    engine::Subscription _ceilingCollision;
};

} // namespace Gribo
