// CharactersManager: the characters gallery. On arrival it applies page 0's sky, takes the audio
// listener, starts the gallery music and runs its entry (texts, canvas, model, then the buttons one
// by one). Arrows flip the pages in a ring: a character the player has found shows its model, icon
// and texts, any other the silhouette, the unknown icon and the default texts, always under the
// page's own sky and reflection. A sideways swipe flips the page as the arrows do. Back fades the
// music out and goes home; no press counts after it.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"
#include "game/flow/button_control.h"
#include "game/progress/character_to_find.h"

#include <vector>

namespace Gribo {

class CharactersTexts;
class PlayerData;
class ShaderID;

class CharactersManager final : public engine::Behaviour
{
public:
    struct SkyColors
    {
        CharacterToFind m_characterToFind = CharacterToFind::None;
        engine::Color m_top{1.0f};
        engine::Color m_bottom{1.0f};
        engine::TexturePtr m_probeTexture;
        engine::Ref<engine::SceneObject> m_player;
        engine::SpritePtr m_icon;
    };

    struct Settings
    {
        /// The run's progress asset; null takes the engine's.
        PlayerData* m_playerData = nullptr;
        engine::Ref<engine::AudioListener> m_audioListener;
        /// In their appearing order.
        std::vector<ButtonRef> m_UIButtons;
        float m_delayBeforeStartLevel = 0.3f;
        float m_delayBeforeButton = 0.35f;
        float m_delayBetweenItems = 0.08f;
        const CharactersTexts* m_texts = nullptr;
        engine::Ref<engine::TextLabel> m_titleUI;
        engine::Ref<engine::TextLabel> m_textUI;
        /// The gradient sky ("_Top", "_Bottom").
        engine::MaterialPtr m_skyboxMaterial;
        const ShaderID* m_shaderID = nullptr;
        std::vector<SkyColors> m_skyColors;
        engine::Ref<engine::ReflectionProbe> m_probe;
        engine::Ref<engine::SceneObject> m_unknownPlayer;
        /// Trigger Coming.
        engine::Ref<engine::Animator> m_canvasAnimator;
        engine::Ref<engine::ParticleSystem> m_particlesSystem;
        engine::Ref<engine::Image> m_icon;
        engine::SpritePtr m_unknownSprite;
        ButtonRef m_btnBack;
        ButtonRef m_btnPrev;
        ButtonRef m_btnNext;
    };

    CharactersManager() = default;
    explicit CharactersManager(Settings settings);
    CharactersManager(const CharactersManager& other);

    void ButtonBack(ButtonControl& button);
    void ButtonPrev(ButtonControl& button);
    void ButtonNext(ButtonControl& button);

    bool p_isReadyToPlay() const { return _isReadyToPlay; }
    int p_currentScreen() const { return _currentScreen; }
    engine::SceneObject* p_currentPlayerDisplayed() const { return _currentPlayerDisplayed.Get(); }
    /// Whether the page's character counts as found.
    bool IsFound(int page) const;

    /// Share of the screen's width a swipe must cover to flip the page.
    static constexpr float kSwipeShare = 0.18f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Entry();
    engine::Sequence EntrySequence();
    void ApplySky(int page);
    void ChangePage(int direction);
    int PageCount() const;
    void EndSwipe(const engine::Vector2& at);

    Settings _s;
    bool _isReadyToPlay = false;
    int _currentScreen = 0;
    engine::Ref<engine::SceneObject> _currentPlayerDisplayed;
    bool _swiping = false;
    engine::Vector2 _swipeFrom{0.0f};
    engine::Subscription _comingToThisState;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
