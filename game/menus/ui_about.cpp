/*
 * Runs the about screen: it shows one credits page at a time, moves between pages and opens a
 * page's link. OnEnable hides the buttons and shows the current page; DisplayButtons then brings
 * the buttons in, and only after that does _isInteractive let presses through. Back clears the
 * flag and starts the leaving sequence. _currentIndex is shared by the labels, the link button and
 * the link that opens.
 */
#include "game/menus/ui_about.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/web_link.h"
#include "engine/ui/text_label.h"
#include "game/flow/animator_id.h"
#include "game/menus/credits.h"
#include "game/menus/menu_screen_helpers.h"

namespace Gribo {

UIAbout::UIAbout(Settings settings)
    : _go(settings.m_go), _animator(settings.m_animator), _btnRefs(std::move(settings.m_btnRefs)),
      _delayBtnAppears(settings.m_delayBtnAppears), _subTitle(settings.m_subTitle), _text(settings.m_text),
      _credits(settings.m_credits), _currentIndex(settings.m_currentIndex), _UIHome(settings.m_UIHome),
      _btnBack(settings.m_btnBack), _btnPrev(settings.m_btnPrev), _btnNext(settings.m_btnNext),
      _btnLink(settings.m_btnLink)
{}

// _isInteractive and the click subscriptions are left out: a copy starts locked and binds its own
// clicks when enabled.
UIAbout::UIAbout(const UIAbout& other)
    : Behaviour(other), _go(other._go), _animator(other._animator), _btnRefs(other._btnRefs),
      _delayBtnAppears(other._delayBtnAppears), _subTitle(other._subTitle), _text(other._text),
      _credits(other._credits), _currentIndex(other._currentIndex), _UIHome(other._UIHome),
      _btnBack(other._btnBack), _btnPrev(other._btnPrev), _btnNext(other._btnNext), _btnLink(other._btnLink),
      _openLink(other._openLink)
{}

void UIAbout::OnEnable()
{
    for (const ButtonRef& button : _btnRefs)
    {
        if (engine::SceneObject* object = button.m_gameObject())
        {
            object->SetActive(false);
        }
    }
    ShowPage();
    // Old subscriptions are dropped before new ones are added, so a click cannot be handled twice.
    _clicks.clear();
    BindClickIfPresent(
        _clicks, _btnBack, [this](ButtonControl& b) { BtnBack(b); }, this);
    BindClickIfPresent(
        _clicks, _btnPrev, [this](ButtonControl& b) { BtnPrev(b); }, this);
    BindClickIfPresent(
        _clicks, _btnNext, [this](ButtonControl& b) { BtnNext(b); }, this);
    BindClickIfPresent(
        _clicks, _btnLink, [this](ButtonControl& b) { BtnLink(b); }, this);
}

void UIAbout::OnDisable()
{
    _clicks.clear();
}

void UIAbout::BtnBack(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    // The callback may run after this screen is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<UIAbout> self(this);
    button.PlayActiveCallback([self] {
        if (UIAbout* me = self.Get())
        {
            // The buttons leave while the screen's leaving animation plays; neither waits for the
            // other.
            me->StartSequence(me->ButtonsLeaving());
            if (engine::Animator* animator = me->_animator.Get())
            {
                animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
            }
        }
    });
    // Locks all four buttons from the press onward, until ButtonsAppearing has run to its end at
    // the next opening.
    _isInteractive = false;
}

void UIAbout::BtnNext(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    ChangePage(+1);
    button.PlayActive();
}

void UIAbout::BtnPrev(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    ChangePage(-1);
    button.PlayActive();
}

void UIAbout::BtnLink(ButtonControl& button)
{
    // Without a link the button is not shown: a press that still arrives does nothing.
    if (!_isInteractive || !CurrentPageHasLink())
    {
        return;
    }
    // CurrentPageHasLink has already proved that _credits is set and the index is in range.
    OpenLink(_credits->m_data()[static_cast<size_t>(_currentIndex)].m_link());
    button.PlayActive();
}

void UIAbout::OpenLink(const std::string& url)
{
    if (url.empty())
    {
        // A page without a web address (the game's own): nothing to open.
        return;
    }
    // The address comes from a content file: never hand the device anything but a web page.
    if (!engine::IsOpenableWebLink(url))
    {
        engine::LogWarning("menus", GetObject().Name(),
                           "refused to open \"%s\": only http and https links open", url.c_str());
        return;
    }
    // A replaced opener takes the place of the platform service, and its result is not used. It
    // sits after the address check, so it too receives only http and https links.
    if (_openLink)
    {
        _openLink(url);
        return;
    }
    if (auto* platform = GetEngine().GetService<engine::PlatformService>())
    {
        platform->OpenUrl(url);
    }
}

int UIAbout::PageCount() const
{
    return _credits != nullptr ? static_cast<int>(_credits->m_data().size()) : 0;
}

void UIAbout::ChangePage(int direction)
{
    // With no pages there is no index to wrap to.
    if (PageCount() == 0)
    {
        return;
    }
    // With 3 pages, next on index 2 asks for 3 and wraps to 0; previous on index 0 asks for -1 and
    // wraps to 2.
    _currentIndex = WrapPageIndex(_currentIndex + direction, PageCount());
    ShowPage();
}

void UIAbout::ShowPage()
{
    // PageCount is 0 without credits, so this test also guards the pointer. The starting index
    // comes from the scene setup and may be out of range; both labels are then emptied.
    const bool known = _currentIndex >= 0 && _currentIndex < PageCount();
    const Credits::Data* page = known ? &_credits->m_data()[static_cast<size_t>(_currentIndex)] : nullptr;
    if (engine::TextLabel* title = _subTitle.Get())
    {
        title->SetText(page != nullptr ? page->m_title() : std::string());
    }
    if (engine::TextLabel* text = _text.Get())
    {
        text->SetText(page != nullptr ? page->m_text() : std::string());
    }
    // The link button stands only on pages that have a link; it comes in with the others.
    engine::SceneObject* link = _btnLink.m_gameObject();
    // While the screen is not interactive, the link button is left to ButtonsAppearing; showing it
    // here would bring it in ahead of its turn.
    if (link != nullptr && _isInteractive)
    {
        link->SetActive(CurrentPageHasLink());
    }
}

bool UIAbout::CurrentPageHasLink() const
{
    const bool known = _currentIndex >= 0 && _currentIndex < PageCount();
    return known && !_credits->m_data()[static_cast<size_t>(_currentIndex)].m_link().empty();
}

void UIAbout::DisplayButtons()
{
    StartSequence(ButtonsAppearing());
}

engine::Sequence UIAbout::ButtonsAppearing()
{
    for (const ButtonRef& button : _btnRefs)
    {
        engine::SceneObject* object = button.m_gameObject();
        // The link button is passed over on a page without a link, yet its delay below still runs,
        // so the timing is the same on every page.
        const bool idleLink = object != nullptr && object == _btnLink.m_gameObject() && !CurrentPageHasLink();
        if (object != nullptr && !idleLink)
        {
            object->SetActive(true);
        }
        co_await engine::WaitSeconds{_delayBtnAppears};
    }
    // Set after the last delay: four buttons at 0.08 s each become usable 0.32 s after the first
    // appears. The arrows are locked until then, so the page cannot change during the sequence.
    _isInteractive = true;
}

// Only plays the leaving animations, one delay apart. The button objects stay active here;
// OnEnable deactivates them at the next opening.
engine::Sequence UIAbout::ButtonsLeaving()
{
    for (const ButtonRef& button : _btnRefs)
    {
        // A button not shown (the link on a page without one) has nothing to leave.
        const engine::SceneObject* object = button.m_gameObject();
        ButtonControl* control = button.m_buttonControl();
        if (control != nullptr && object != nullptr && object->ActiveInHierarchy())
        {
            control->PlayLeaving();
        }
        co_await engine::WaitSeconds{_delayBtnAppears};
    }
}

// Only the value 1 shows home; any other number hides it.
void UIAbout::SetUIHomeActive(int setActive)
{
    if (engine::SceneObject* home = _UIHome.Get())
    {
        home->SetActive(setActive == 1);
    }
}

// Deactivates the screen's object; the page index is kept, so the next opening shows the same
// page.
void UIAbout::DisableMe()
{
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

} // namespace Gribo
