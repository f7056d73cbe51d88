// UIAbout: the about screen, opened over home. It shows the credits page by page (arrows wrap
// around), and its link button opens the page's web address; only http and https addresses are
// handed to the device, anything else is refused with a warning. Its entry animation hides home and
// calls DisplayButtons (buttons appear one by one in game time); back lets them leave while the
// leaving animation shows home again and deactivates the screen. The page stays between openings.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
class TextLabel;
} // namespace engine

namespace Gribo {

class Credits;

class UIAbout final : public engine::Behaviour
{
public:
    /// Opens a web address that has been checked to be http or https; true when it was opened.
    using LinkOpener = std::function<bool(std::string_view url)>;

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_go;
        /// Trigger Leaving starts the leaving animation.
        engine::Ref<engine::Animator> m_animator;
        /// Back, arrows and link, in their appearing order.
        std::vector<ButtonRef> m_btnRefs;
        /// Game seconds after each button appears or leaves.
        float m_delayBtnAppears = 0.08f;
        engine::Ref<engine::TextLabel> m_subTitle;
        engine::Ref<engine::TextLabel> m_text;
        /// The pages (an asset of the registry, alive for the whole run).
        const Credits* m_credits = nullptr;
        /// The page shown first.
        int m_currentIndex = 0;
        engine::Ref<engine::SceneObject> m_UIHome;
        /// The click wiring.
        ButtonRef m_btnBack;
        ButtonRef m_btnPrev;
        ButtonRef m_btnNext;
        ButtonRef m_btnLink;
    };

    UIAbout() = default;
    explicit UIAbout(Settings settings);
    UIAbout(const UIAbout& other);

    void BtnBack(ButtonControl& button);
    void BtnNext(ButtonControl& button);
    void BtnPrev(ButtonControl& button);
    void BtnLink(ButtonControl& button);

    // Animation events of the screen's own animations.
    void DisplayButtons();
    void SetUIHomeActive(int setActive);
    void DisableMe();

    /// Replaces the device's web-link service (tests never start a browser).
    void SetLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }

    bool IsInteractive() const { return _isInteractive; }
    int CurrentIndex() const { return _currentIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int PageCount() const;
    void ChangePage(int direction);
    void ShowPage();
    bool CurrentPageHasLink() const;
    void OpenLink(const std::string& url);
    engine::Sequence ButtonsAppearing();
    engine::Sequence ButtonsLeaving();

    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Animator> _animator;
    std::vector<ButtonRef> _btnRefs;
    float _delayBtnAppears = 0.08f;
    bool _isInteractive = false;
    engine::Ref<engine::TextLabel> _subTitle;
    engine::Ref<engine::TextLabel> _text;
    const Credits* _credits = nullptr;
    int _currentIndex = 0;
    engine::Ref<engine::SceneObject> _UIHome;

    ButtonRef _btnBack;
    ButtonRef _btnPrev;
    ButtonRef _btnNext;
    ButtonRef _btnLink;
    LinkOpener _openLink;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
