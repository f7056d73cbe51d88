// "Map" and "Characters" until the world map and the gallery exist: a screen with a title and a
// back button, so the whole flow can be walked. The map lists the player's discovered levels as
// buttons ("1", "2"... with the level's title) that start them through the state machine.
// PlaceholderScene plays the part of their controllers: on arrival it takes the audio listener and
// starts its music; its back button fades the music out and returns home behind the transition
// mask; a level button pauses the map music and asks for the level, and a refused level gives the
// screen back with its music.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/audio_manager.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"

#include <string>
#include <vector>

namespace engine {
class AudioListener;
class SceneObject;
class SceneRegistry;
} // namespace engine

namespace Gribo {

class PlaceholderScene final : public engine::Behaviour
{
public:
    struct LevelButton
    {
        ButtonRef m_button;
        std::string m_sceneName;
    };

    struct Settings
    {
        engine::Ref<engine::AudioListener> m_listener;
        AudioManager::Source m_music = AudioManager::Source::Map;
        ButtonRef m_back;
        std::vector<LevelButton> m_levels;
    };

    PlaceholderScene() = default;
    explicit PlaceholderScene(Settings settings);
    PlaceholderScene(const PlaceholderScene& other);

    void BtnBack(ButtonControl& button);
    void BtnLevel(ButtonControl& button, const std::string& sceneName);
    bool IsInteractive() const { return _isInteractive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnComingToThisState(GameManager::State state);
    void OnLevelRefused();

    engine::Ref<engine::AudioListener> _listener;
    AudioManager::Source _music = AudioManager::Source::Map;
    ButtonRef _back;
    std::vector<LevelButton> _levels;
    bool _isInteractive = false;
    engine::Subscription _comingToThisState;
    engine::Subscription _levelRefused;
    engine::Subscription _backClick;
    std::vector<engine::Subscription> _levelClicks;
};

void RegisterPlaceholderScenes(engine::SceneRegistry& registry);

/// The refused-level notice of the main UI: a hidden panel with a message on the canvas, and its
/// LevelRefusalNotice.
void AddLevelRefusalNotice(engine::SceneObject& mainUICanvas);

} // namespace Gribo
