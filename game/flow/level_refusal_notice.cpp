/*
 * Turns a refusal raised by GameManager into a message that hides itself. OnEnable subscribes, the
 * handler calls Show, and Show fills the text, activates the panel and starts HideLater as a
 * timer. The counter _showing links Show and HideLater, so a timer left from an earlier refusal
 * does not take down a newer message.
 */
#include "game/flow/level_refusal_notice.h"

#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/ui/text_label.h"
#include "game/flow/game_manager.h"

namespace Gribo {

LevelRefusalNotice::LevelRefusalNotice(Settings settings)
    : _panel(settings.m_panel), _text(settings.m_text), _showSeconds(settings.m_showSeconds)
{}

LevelRefusalNotice::LevelRefusalNotice(const LevelRefusalNotice& other)
    : Behaviour(other), _panel(other._panel), _text(other._text), _showSeconds(other._showSeconds)
{}

std::string LevelRefusalNotice::MessageFor(const std::string& sceneName)
{
    return (sceneName.empty() ? std::string("This level") : "The level " + sceneName) +
           " cannot be played:\nits file is missing or damaged.";
}

bool LevelRefusalNotice::IsShown() const
{
    const engine::SceneObject* panel = _panel.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void LevelRefusalNotice::OnEnable()
{
    _refused = GameManager::m_onLevelRefused.Subscribe(
        [this](const std::string& sceneName, const std::string&) { Show(sceneName); }, this);
}

void LevelRefusalNotice::OnDisable()
{
    _refused.Reset();
}

void LevelRefusalNotice::Show(const std::string& sceneName)
{
    engine::SceneObject* panel = _panel.Get();
    if (panel == nullptr)
    {
        return;
    }
    if (engine::TextLabel* text = _text.Get())
    {
        text->SetText(MessageFor(sceneName));
    }
    panel->SetActive(true);
    // The increment gives this timer its own number. With refusals at 0 s and 3 s and the default
    // 4 s, timer 1 wakes at 4 s, finds _showing at 2 and does nothing; timer 2 hides the panel at
    // 7 s.
    StartSequence(HideLater(++_showing));
}

engine::Sequence LevelRefusalNotice::HideLater(uint64_t showing)
{
    co_await engine::WaitRealSeconds{_showSeconds};
    // Looked up again after the wait, because the panel may have gone in the meantime.
    engine::SceneObject* panel = _panel.Get();
    if (showing == _showing && panel != nullptr)
    {
        panel->SetActive(false);
    }
}

} // namespace Gribo
