// ButtonControl: the animated UI button. A press plays the button's Active animation and its click
// sound; PlayActiveCallback runs the screen's action after the press time, in real time, so buttons
// of panels shown while the game is paused still act. The wait belongs to the button: deactivating
// the button before it ends drops the action. ButtonRef pairs a button's root with its control.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <functional>

namespace engine {
class Animator;
class AudioSource;
class RectTransform;
class SceneObject;
} // namespace engine

namespace Gribo {

class ButtonControl final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::RectTransform> m_rectTransform;
        /// State Coming, triggers Active and Leaving.
        engine::Ref<engine::Animator> m_animator;
        /// Seconds of real time between the press and the action.
        float m_activeAnimationTime = 0.26f;
        engine::Ref<engine::AudioSource> m_audioSource;
        bool m_keepStateOnDisable = true;
    };

    ButtonControl() = default;
    explicit ButtonControl(Settings settings);
    ButtonControl(const ButtonControl& other);

    void PlayActive();
    void PlayActiveCallback(std::function<void()> action);
    void PlayLeaving();
    void PlayComing();

    float m_ActiveAnimationTime() const { return _activeAnimationTime; }
    engine::RectTransform* m_rectTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Sequence CallAfterPress(std::function<void()> action);
    void PlayClick();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Animator> _animator;
    float _activeAnimationTime = 0.26f;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioClip;
    bool _keepStateOnDisable = true;
};

/// A button as the screens hold it: its root object and its control.
class ButtonRef
{
public:
    ButtonRef() = default;
    ButtonRef(engine::SceneObject& gameObject, ButtonControl& buttonControl);

    engine::SceneObject* m_gameObject() const;
    ButtonControl* m_buttonControl() const { return _buttonControl.Get(); }

private:
    engine::Ref<engine::SceneObject> _gameObject;
    engine::Ref<ButtonControl> _buttonControl;
};

/// Calls handler with the button's control on each click of it. Keep the subscription as a member
/// of owner and reset it in owner's disable hook. Empty when the button has no engine::Button.
[[nodiscard]] engine::Subscription BindClick(const ButtonRef& button,
                                             std::function<void(ButtonControl&)> handler, const void* owner);

} // namespace Gribo
