/*
 * Runs the gallery screen from the moment the game manager announces its arrival. Entry dresses
 * the scene and starts EntrySequence, which brings in the texts, model and buttons over time and
 * sets _isReadyToPlay last. Until then arrows, swipes and Back are ignored. Arrows and swipes both
 * end in ChangePage, which works on _currentScreen and _currentPlayerDisplayed. Pages and skies
 * are two lists matched by index, so their lengths are checked separately.
 */
#include "game/menus/characters_manager.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_service.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/shader_id.h"
#include "game/map/island.h"
#include "game/menus/characters_texts.h"
#include "game/menus/menu_screen_helpers.h"
#include "game/progress/player_data.h"

#include <cmath>

namespace Gribo {

CharactersManager::CharactersManager(Settings settings) : _s(std::move(settings))
{}

// Copies the settings only: a copy starts on page 0, not ready, with no model displayed and no
// subscriptions of its own.
CharactersManager::CharactersManager(const CharactersManager& other) : Behaviour(other), _s(other._s)
{}

void CharactersManager::OnEnable()
{
    _comingToThisState =
        GameManager::m_onComingToThisState.Subscribe([this](GameManager::State) { Entry(); }, this);
    // Bindings are appended, so the list is emptied first to keep a press from being handled
    // twice.
    _clicks.clear();
    BindClickIfPresent(
        _clicks, _s.m_btnBack, [this](ButtonControl& b) { ButtonBack(b); }, this);
    BindClickIfPresent(
        _clicks, _s.m_btnPrev, [this](ButtonControl& b) { ButtonPrev(b); }, this);
    BindClickIfPresent(
        _clicks, _s.m_btnNext, [this](ButtonControl& b) { ButtonNext(b); }, this);
}

void CharactersManager::OnDisable()
{
    _comingToThisState.Reset();
    _clicks.clear();
}

int CharactersManager::PageCount() const
{
    // No texts asset counts as no pages, which lets callers test the page range without testing
    // the pointer.
    return _s.m_texts != nullptr ? static_cast<int>(_s.m_texts->p_allTexts().size()) : 0;
}

void CharactersManager::Entry()
{
    ApplySky(_currentScreen);
    if (engine::Image* icon = _s.m_icon.Get();
        icon != nullptr && _currentScreen < static_cast<int>(_s.m_skyColors.size()))
    {
        icon->SetSprite(_s.m_skyColors[static_cast<size_t>(_currentScreen)].m_icon);
    }
    AudioManager::SetCurrentAudioListener(_s.m_audioListener.Get());
    AudioManager::PlayMusic(AudioManager::Source::Characters, AudioManager::PlayOption::FadeIn);
    // The rest needs waits between its steps, so it runs as a sequence while Entry returns at
    // once.
    StartSequence(EntrySequence());
}

engine::Sequence CharactersManager::EntrySequence()
{
    // With the default delays and three buttons, the gallery is ready after 0.3 + 0.35 + 3 x 0.08
    // = 0.89 seconds.
    co_await engine::WaitSeconds{_s.m_delayBeforeStartLevel};
    if (PageCount() > 0)
    {
        // The first page is one every player has: shown without the found test.
        const CharactersTexts::DisplayedTexts& first = _s.m_texts->p_allTexts().front();
        if (engine::TextLabel* title = _s.m_titleUI.Get())
        {
            title->SetText(first.m_title);
        }
        if (engine::TextLabel* text = _s.m_textUI.Get())
        {
            text->SetText(first.m_text);
        }
    }
    if (engine::Animator* canvas = _s.m_canvasAnimator.Get())
    {
        // Triggered after the texts are set, so the canvas comes in with them already in place.
        canvas->SetTrigger("Coming");
    }
    co_await engine::WaitSeconds{_s.m_delayBeforeButton};
    if (_currentScreen < static_cast<int>(_s.m_skyColors.size()))
    {
        // Remembered here so that the first ChangePage knows which model to switch off.
        _currentPlayerDisplayed = _s.m_skyColors[static_cast<size_t>(_currentScreen)].m_player;
    }
    if (engine::SceneObject* model = _currentPlayerDisplayed.Get())
    {
        model->SetActive(true);
    }
    if (engine::ParticleSystem* particles = _s.m_particlesSystem.Get())
    {
        particles->Play();
    }
    for (const ButtonRef& button : _s.m_UIButtons)
    {
        if (engine::SceneObject* object = button.m_gameObject())
        {
            object->SetActive(true);
        }
        // The wait follows each button, the last one included, and is spent even when a button has
        // no object.
        co_await engine::WaitSeconds{_s.m_delayBetweenItems};
    }
    // Set only once the last button is out: a page flipped earlier would have its model or texts
    // overwritten by the steps above.
    _isReadyToPlay = true;
}

// Puts one page's sky on the shared material, then refreshes the lighting and the reflection
// probe. A page without a sky entry leaves the previous sky standing.
void CharactersManager::ApplySky(int page)
{
    if (page < 0 || page >= static_cast<int>(_s.m_skyColors.size()))
    {
        return;
    }
    const SkyColors& sky = _s.m_skyColors[static_cast<size_t>(page)];
    if (_s.m_skyboxMaterial && _s.m_shaderID != nullptr)
    {
        // The colours go first, so the lighting refresh and the probe render below run with the
        // new sky already set.
        _s.m_skyboxMaterial->SetColor(_s.m_shaderID->m_SkyboxGradientTop, sky.m_top);
        _s.m_skyboxMaterial->SetColor(_s.m_shaderID->m_SkyboxGradientBottom, sky.m_bottom);
    }
    if (auto* render = GetEngine().GetService<engine::RenderService>())
    {
        render->RefreshEnvironmentLighting();
    }
    if (engine::ReflectionProbe* probe = _s.m_probe.Get())
    {
        probe->SetCustomTexture(sky.m_probeTexture);
        probe->RenderProbe();
    }
}

bool CharactersManager::IsFound(int page) const
{
    // Passing this test also proves that m_texts is set, since PageCount is 0 without it.
    if (page < 0 || page >= PageCount())
    {
        return false;
    }
    const CharacterToFind character = _s.m_texts->p_allTexts()[static_cast<size_t>(page)].m_characterToFind;
    // The tutorial character needs no progress, so the player data is not consulted for it.
    if (character == CharacterToFind::Tutorial)
    {
        return true;
    }
    const PlayerData& player = _s.m_playerData != nullptr ? *_s.m_playerData : PlayerDataAsset(GetEngine());
    return IsCharacterFound(player, character);
}

// Moves by direction, -1 or +1, round the ring of pages and redraws everything the page shows.
// With five pages, -1 from page 0 leads to page 4.
void CharactersManager::ChangePage(int direction)
{
    if (PageCount() == 0)
    {
        return;
    }
    // The old model is switched off before _currentPlayerDisplayed is replaced; afterwards its
    // handle would be lost and two models would stand together. Between two unfound pages the same
    // silhouette goes off and on again.
    if (engine::SceneObject* shown = _currentPlayerDisplayed.Get())
    {
        shown->SetActive(false);
    }
    if (engine::ParticleSystem* particles = _s.m_particlesSystem.Get())
    {
        particles->Play();
    }
    _currentScreen = WrapPageIndex(_currentScreen + direction, PageCount());
    ApplySky(_currentScreen);
    const bool found = IsFound(_currentScreen);
    const auto index = static_cast<size_t>(_currentScreen);
    const CharactersTexts::DisplayedTexts& texts =
        found ? _s.m_texts->p_allTexts()[index] : _s.m_texts->p_defaultText();
    // Null when there are more pages than skies. Such a page gets the unknown icon and silhouette
    // even if its character is found, though its own texts still appear.
    const SkyColors* sky = index < _s.m_skyColors.size() ? &_s.m_skyColors[index] : nullptr;
    if (engine::Image* icon = _s.m_icon.Get())
    {
        icon->SetSprite(found && sky != nullptr ? sky->m_icon : _s.m_unknownSprite);
    }
    if (engine::TextLabel* title = _s.m_titleUI.Get())
    {
        title->SetText(texts.m_title);
    }
    if (engine::TextLabel* text = _s.m_textUI.Get())
    {
        text->SetText(texts.m_text);
    }
    _currentPlayerDisplayed = found && sky != nullptr ? sky->m_player : _s.m_unknownPlayer;
    if (engine::SceneObject* model = _currentPlayerDisplayed.Get())
    {
        model->SetActive(true);
    }
}

// Turns touch or mouse input into swipes: a press records the start, a release hands the end to
// EndSwipe. Only the first touch counts.
void CharactersManager::Update()
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    if (input == nullptr)
    {
        return;
    }
    if (input->TouchCount() > 0)
    {
        const engine::Touch& touch = input->GetTouch(0);
        if (touch.m_phase == engine::TouchPhase::Began)
        {
            _swiping = true;
            _swipeFrom = touch.m_position;
        }
        else if (touch.m_phase == engine::TouchPhase::Ended)
        {
            EndSwipe(touch.m_position);
        }
        return;
    }
    // The mouse is already delivered as touches here; reading its buttons too would handle one
    // gesture by two routes.
    if (input->TouchesFromMouse())
    {
        return;
    }
    if (input->GetMouseButtonDown(0))
    {
        _swiping = true;
        _swipeFrom = input->MousePosition();
    }
    else if (input->GetMouseButtonUp(0))
    {
        EndSwipe(input->MousePosition());
    }
}

// Judges a finished gesture. On a screen 1080 wide the sideways move must exceed 0.18 x 1080 =
// 194.4 and be more than twice the vertical one. A move of (-250, 60) passes and flips to the next
// page, as 250 > 120; (-250, 140) does not, as 250 < 280.
void CharactersManager::EndSwipe(const engine::Vector2& at)
{
    // A release without a recorded press has no starting point to measure from.
    if (!_swiping)
    {
        return;
    }
    _swiping = false;
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    const float width = platform != nullptr ? static_cast<float>(platform->ScreenWidth()) : 1080.0f;
    const engine::Vector2 moved = at - _swipeFrom;
    // Mostly sideways and long enough: a tap on an arrow is never a swipe.
    if (_isReadyToPlay && std::abs(moved.x) > kSwipeShare * width &&
        std::abs(moved.x) > 2.0f * std::abs(moved.y))
    {
        ChangePage(moved.x < 0.0f ? +1 : -1);
    }
}

void CharactersManager::ButtonBack(ButtonControl& button)
{
    if (!_isReadyToPlay)
    {
        return;
    }
    // The callback captures nothing, so it does not depend on this object still existing when it
    // runs.
    button.PlayActiveCallback([] {
        AudioManager::StopMusic(AudioManager::Source::Characters, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Home);
    });
    // Closes arrows, swipes and further Back presses during the departure; the next entry sequence
    // opens them again.
    _isReadyToPlay = false;
}

void CharactersManager::ButtonPrev(ButtonControl& button)
{
    if (!_isReadyToPlay)
    {
        return;
    }
    // The callback holds a handle instead of this, and does nothing if the gallery is gone by the
    // time it runs.
    engine::Ref<CharactersManager> self(this);
    button.PlayActiveCallback([self] {
        if (CharactersManager* me = self.Get())
        {
            me->ChangePage(-1);
        }
    });
}

void CharactersManager::ButtonNext(ButtonControl& button)
{
    if (!_isReadyToPlay)
    {
        return;
    }
    engine::Ref<CharactersManager> self(this);
    button.PlayActiveCallback([self] {
        if (CharactersManager* me = self.Get())
        {
            me->ChangePage(+1);
        }
    });
}

} // namespace Gribo
