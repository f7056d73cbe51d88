#include "game/flow/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <vector>

namespace Gribo {
namespace {

// In the order they were enabled; the last one is in front.
std::vector<engine::Ref<BackButton>>& EnabledBackButtons()
{
    static std::vector<engine::Ref<BackButton>> buttons;
    return buttons;
}

std::vector<engine::Ref<BackBlocker>>& EnabledBlockers()
{
    static std::vector<engine::Ref<BackBlocker>> blockers;
    return blockers;
}

} // namespace

bool BackBlocker::AnyEnabled()
{
    auto& blockers = EnabledBlockers();
    std::erase_if(blockers, [](const engine::Ref<BackBlocker>& ref) { return !ref; });
    return !blockers.empty();
}

void BackBlocker::OnEnable()
{
    EnabledBlockers().emplace_back(this);
}

void BackBlocker::OnDisable()
{
    std::erase_if(EnabledBlockers(),
                  [this](const engine::Ref<BackBlocker>& ref) { return !ref || ref.Get() == this; });
}

engine::Button* BackButton::InFront()
{
    auto& buttons = EnabledBackButtons();
    std::erase_if(buttons, [](const engine::Ref<BackButton>& ref) { return !ref; });
    if (buttons.empty())
    {
        return nullptr;
    }
    return buttons.back()->GetObject().GetComponent<engine::Button>();
}

void BackButton::OnEnable()
{
    EnabledBackButtons().emplace_back(this);
}

void BackButton::OnDisable()
{
    std::erase_if(EnabledBackButtons(),
                  [this](const engine::Ref<BackButton>& ref) { return !ref || ref.Get() == this; });
}

void BackKey::Update()
{
    auto* input = GetEngine().GetService<engine::InputService>();
    if (input == nullptr)
    {
        return;
    }
    // The pad's B is Escape while a screen it can navigate is in front; its Start closes a screen
    // (the pause panel among them) but never leaves the game.
    const auto* ui = GetEngine().GetService<engine::UiService>();
    const bool padBack = ui != nullptr && ui->Navigation().BackPressed();
    const bool padStart = ui != nullptr && ui->Navigation().PausePressed();
    const bool escape = input->GetKeyDown(engine::KeyCode::Escape);
    if (!escape && !padBack && !padStart)
    {
        return;
    }
    if (engine::Button* back = BackButton::InFront())
    {
        if (back->m_interactable)
        {
            back->m_onClick.Raise(*back);
        }
        return;
    }
    // A screen still opening shows no back button yet: the press is swallowed, not a quit.
    if (!_leavesApplication || BackBlocker::AnyEnabled() || (!escape && !padBack))
    {
        return;
    }
    engine::LogInfo("flow", GetObject().Name(), "back pressed with no screen to close: leaving");
    if (auto* platform = GetEngine().GetService<engine::PlatformService>())
    {
        platform->Quit();
        return;
    }
    GetEngine().RequestQuit();
}

} // namespace Gribo
