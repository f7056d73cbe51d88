// "Map" and "Characters" until the world map and the gallery exist: a screen with a title and a
// back button, so the whole flow can be walked. PlaceholderScene plays the part of their
// controllers: on arrival it takes the audio listener and starts its music; its back button fades
// the music out and returns home behind the transition mask.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/audio_manager.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"

namespace engine {
class AudioListener;
class SceneRegistry;
} // namespace engine

namespace Gribo {

class PlaceholderScene final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::AudioListener> m_listener;
        AudioManager::Source m_music = AudioManager::Source::Map;
        ButtonRef m_back;
    };

    PlaceholderScene() = default;
    explicit PlaceholderScene(Settings settings);
    PlaceholderScene(const PlaceholderScene& other);

    void BtnBack(ButtonControl& button);
    bool IsInteractive() const { return _isInteractive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnComingToThisState(GameManager::State state);

    engine::Ref<engine::AudioListener> _listener;
    AudioManager::Source _music = AudioManager::Source::Map;
    ButtonRef _back;
    bool _isInteractive = false;
    engine::Subscription _comingToThisState;
    engine::Subscription _backClick;
};

void RegisterPlaceholderScenes(engine::SceneRegistry& registry);

} // namespace Gribo
