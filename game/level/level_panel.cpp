/*
 * Controls when a panel's buttons appear and when a press counts. Derived panels bind their
 * buttons in OnEnable and send each click through Press, which lets it pass only while
 * _isInteractable is set.
 */
#include "game/level/level_panel.h"

#include "engine/core/scene_object.h"

namespace Gribo {

LevelPanel::LevelPanel(Settings settings)
    : _buttonRefs(std::move(settings.m_buttonRefs)), _delayBtnAppears(settings.m_delayBtnAppears),
      _animator(settings.m_animator)
{}

// The click subscriptions are not copied, as their handlers belong to the source panel; a copy
// binds its own when enabled.
LevelPanel::LevelPanel(const LevelPanel& other)
    : Behaviour(other), _buttonRefs(other._buttonRefs), _delayBtnAppears(other._delayBtnAppears),
      _isInteractable(other._isInteractable), _animator(other._animator)
{}

void LevelPanel::OnEnable()
{
    for (const ButtonRef& button : _buttonRefs)
    {
        if (engine::SceneObject* object = button.m_gameObject())
        {
            object->SetActive(false);
        }
    }
}

void LevelPanel::OnDisable()
{
    // OnEnable of the derived panels binds again at each showing, so old subscriptions must go or
    // they would pile up.
    _clicks.clear();
}

void LevelPanel::BindButton(const ButtonRef& button, std::function<void(ButtonControl&)> handler)
{
    if (button.m_gameObject() != nullptr)
    {
        _clicks.push_back(BindClick(button, std::move(handler), this));
    }
}

void LevelPanel::Press(ButtonControl& button, std::function<void()> action)
{
    if (!_isInteractable)
    {
        return;
    }
    button.PlayActiveCallback(std::move(action));
    // Further clicks, on this button or another, are ignored until the flag is set again.
    _isInteractable = false;
}

void LevelPanel::DisplayButtons()
{
    StartSequence(ButtonsAppearing());
}

void LevelPanel::SetInteractableToTrue()
{
    _isInteractable = true;
}

engine::Sequence LevelPanel::ButtonsAppearing()
{
    for (const ButtonRef& button : _buttonRefs)
    {
        if (engine::SceneObject* object = button.m_gameObject())
        {
            object->SetActive(true);
        }
        // With 0.08 s, three buttons appear at about 0, 0.08 and 0.16 s. A button without an
        // object still takes its turn.
        co_await engine::WaitRealSeconds{_delayBtnAppears};
    }
}

} // namespace Gribo
