/*
 * Drives a paged screen whose buttons appear and leave one after another. Awake decides how many
 * buttons take part, OnEnable hides them all and binds the clicks, and DisplayButtons starts the
 * sequence that reveals them and finally raises the interactive flag. The arrows swap the active
 * page and its title, while the back button lowers the flag and starts the leaving sequence
 * together with the animator's trigger. The page index is not reset on enabling, so it carries
 * over to the next opening.
 */
#include "game/menus/ui_settings.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/flow/animator_id.h"
#include "game/flow/game_manager.h"
#include "game/menus/menu_screen_helpers.h"
#include "game/menus/settings_texts.h"

#include <algorithm>

namespace Gribo {

// Static, so one event serves every instance and a subscriber needs no reference to the screen.
engine::Event<void()> UISettings::m_onLeavingThisScreen;

UISettings::UISettings(Settings settings)
    : _UIHome(settings.m_UIHome), _go(settings.m_go), _animator(settings.m_animator),
      _btnRefs(std::move(settings.m_btnRefs)), _delayBtnAppears(settings.m_delayBtnAppears),
      _subTitle(settings.m_subTitle), _currentIndex(settings.m_currentIndex),
      _screens(std::move(settings.m_screens)), _settingsTexts(settings.m_settingsTexts),
      _btnPrev(settings.m_btnPrev), _btnNext(settings.m_btnNext)
{}

// The interactive flag, the button count and the subscriptions are left out: Awake computes the
// count again, and OnEnable binds clicks to the copy itself.
UISettings::UISettings(const UISettings& other)
    : Behaviour(other), _UIHome(other._UIHome), _go(other._go), _animator(other._animator),
      _btnRefs(other._btnRefs), _delayBtnAppears(other._delayBtnAppears), _subTitle(other._subTitle),
      _currentIndex(other._currentIndex), _screens(other._screens), _settingsTexts(other._settingsTexts),
      _btnPrev(other._btnPrev), _btnNext(other._btnNext)
{}

void UISettings::Awake()
{
    const size_t titles = _settingsTexts != nullptr ? _settingsTexts->m_subTitle().size() : 0;
    // A mismatch only warns, because ShowTitle checks the index against the titles before reading
    // one.
    if (titles != _screens.size())
    {
        engine::LogWarning("menus", GetObject().Name(),
                           "%zu page titles for %zu pages: pages without one show none", titles,
                           _screens.size());
    }
    ShowTitle();
    // With fewer than two pages only the back button takes part: three buttons and one page give
    // 1, three buttons and three pages give 3. An empty list gives 0, which keeps the sequences
    // from indexing into it.
    _numberOfButtonsToUse = std::min<int>(1, static_cast<int>(_btnRefs.size()));
    if (_screens.size() < 2)
    {
        // A lone back button stands centred.
        ButtonControl* back = _btnRefs.empty() ? nullptr : _btnRefs[0].m_buttonControl();
        if (engine::RectTransform* rect = back != nullptr ? back->m_rectTransform() : nullptr)
        {
            rect->m_anchoredPosition.x = 0.0f;
        }
    }
    else
    {
        _numberOfButtonsToUse = static_cast<int>(_btnRefs.size());
    }
}

void UISettings::OnEnable()
{
    // Covers the whole list and not just the buttons in use, so arrows that a single page does not
    // need stay hidden.
    for (const ButtonRef& button : _btnRefs)
    {
        if (engine::SceneObject* object = button.m_gameObject())
        {
            object->SetActive(false);
        }
    }
    _clicks.clear();
    if (!_btnRefs.empty())
    {
        BindClickIfPresent(
            _clicks, _btnRefs[0], [this](ButtonControl& b) { BtnBack(b); }, this);
    }
    BindClickIfPresent(
        _clicks, _btnPrev, [this](ButtonControl& b) { BtnPrev(b); }, this);
    BindClickIfPresent(
        _clicks, _btnNext, [this](ButtonControl& b) { BtnNext(b); }, this);
}

void UISettings::OnDisable()
{
    _clicks.clear();
}

void UISettings::BtnBack(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    engine::Ref<UISettings> self(this);
    button.PlayActiveCallback([self] {
        if (UISettings* me = self.Get())
        {
            // Runs as a sequence of its own, so the buttons leave one by one while the animation
            // triggered below is already playing.
            me->StartSequence(me->ButtonsLeaving());
            if (engine::Animator* animator = me->_animator.Get())
            {
                animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
            }
        }
    });
    // Lowered before the callback runs, which blocks the arrows and a second back press during the
    // press animation.
    _isInteractive = false;
}

void UISettings::BtnNext(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    // The page changes at once, without waiting for the press animation, and the flag stays up, so
    // the arrows accept quick repeated presses.
    ChangePage(+1);
    button.PlayActive();
}

void UISettings::BtnPrev(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    ChangePage(-1);
    button.PlayActive();
}

void UISettings::ChangePage(int direction)
{
    if (_screens.empty())
    {
        return;
    }
    // The old page has to be looked up before the index moves; otherwise it would stay active
    // beside the new one.
    if (engine::SceneObject* page = PageAt(_screens, _currentIndex))
    {
        page->SetActive(false);
    }
    _currentIndex = WrapPageIndex(_currentIndex + direction, static_cast<int>(_screens.size()));
    ShowTitle();
    if (engine::SceneObject* page = PageAt(_screens, _currentIndex))
    {
        page->SetActive(true);
    }
}

void UISettings::ShowTitle()
{
    engine::TextLabel* title = _subTitle.Get();
    if (title == nullptr)
    {
        return;
    }
    // The null test comes first because the size is read through the same pointer. With two
    // titles, index 2 fails the last test and the label is cleared, so the previous page's title
    // does not linger.
    const bool known = _settingsTexts != nullptr && _currentIndex >= 0 &&
                       _currentIndex < static_cast<int>(_settingsTexts->m_subTitle().size());
    title->SetText(known ? _settingsTexts->m_subTitle()[static_cast<size_t>(_currentIndex)] : std::string());
}

void UISettings::DisplayButtons()
{
    StartSequence(ButtonsAppearing());
}

engine::Sequence UISettings::ButtonsAppearing()
{
    for (int i = 0; i < _numberOfButtonsToUse; ++i)
    {
        if (engine::SceneObject* object = _btnRefs[static_cast<size_t>(i)].m_gameObject())
        {
            object->SetActive(true);
        }
        // The wait follows the last button too: three buttons at 0.08 seconds make the screen
        // interactive after about 0.24 seconds. With no buttons it is interactive straight away.
        co_await engine::WaitRealSeconds{_delayBtnAppears};
    }
    _isInteractive = true;
}

engine::Sequence UISettings::ButtonsLeaving()
{
    for (int i = 0; i < _numberOfButtonsToUse; ++i)
    {
        if (ButtonControl* control = _btnRefs[static_cast<size_t>(i)].m_buttonControl())
        {
            control->PlayLeaving();
        }
        // Waits even when a button has no control, so the spacing of the others does not change.
        co_await engine::WaitRealSeconds{_delayBtnAppears};
    }
}

void UISettings::SetUIHomeActive(int setActive)
{
    // Only the home state touches the home object. In other states a 1 raises the event for
    // whoever opened the screen, and any other value does nothing.
    if (GameManager::GetCurrentState() == GameManager::State::Home)
    {
        if (engine::SceneObject* home = _UIHome.Get())
        {
            home->SetActive(setActive == 1);
        }
        return;
    }
    if (setActive == 1 && m_onLeavingThisScreen.HasSubscribers())
    {
        m_onLeavingThisScreen.Raise();
    }
}

void UISettings::DisableMe()
{
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

} // namespace Gribo
