// The game layer of the program: registers the game's scenes and methods, lets the state machine
// ask the level catalogue why a level cannot be played, and with --level N starts that level
// through the game's own flow: it presses the boot screen's play button once it has come in, and
// starts the level's transition as soon as the home screen has come in.
#include "app/app_layer.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/game_registration.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/progress/player_data.h"

#include <cstdio>

namespace app {
namespace {

class GameLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions& options) override
    {
        Gribo::RegisterGame(engine);
        const auto* catalogue = engine.GetAssets().Find<Gribo::LevelCatalogue>(Gribo::kLevelCatalogueAsset);
        Gribo::GameManager::SetLevelRefusal([catalogue](const std::string& sceneName) {
            return catalogue != nullptr ? OneLine(catalogue->RefusalOf(sceneName).value_or(""))
                                        : std::string();
        });
        if (options.level == 0)
        {
            return true;
        }
        std::string error;
        _levelScene = LevelScene(catalogue, options.level, &error);
        _levelNumber = options.level - 1;
        if (const Gribo::LevelData* data =
                catalogue != nullptr ? catalogue->FindByNumber(_levelNumber) : nullptr)
        {
            _characterRequired = data->_p_characterRequired();
        }
        if (_levelScene.empty())
        {
            _optionError = "--level " + std::to_string(options.level) + ": " + error;
            return false;
        }
        return true;
    }

    std::string OptionError() const override { return _optionError; }

    void AfterFrame(engine::Engine& engine, int64_t frame, bool) override
    {
        if (_levelScene.empty())
        {
            return;
        }
        if (Gribo::GameManager::GetCurrentState() == Gribo::GameManager::State::Home &&
            BootScreenGone(engine))
        {
            // As the home screen's buttons do when they leave it.
            Gribo::AudioManager::StopMusic(Gribo::AudioManager::Source::Main,
                                           Gribo::AudioManager::FadeOption::Pause);
            ReachLevel(Gribo::PlayerDataAsset(engine));
            Gribo::GameManager::GoLevelWithLevelName(Gribo::GameManager::State::Level, _levelScene);
            _levelScene.clear();
            return;
        }
        PressPlay(engine, frame);
    }

    void Shutdown(engine::Engine&) override { Gribo::GameManager::SetLevelRefusal(nullptr); }

private:
    /// A report of several lines as one log line.
    static std::string OneLine(std::string report)
    {
        while (!report.empty() && report.back() == '\n')
        {
            report.pop_back();
        }
        for (size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at))
        {
            report.replace(at, 1, "; ");
        }
        return report;
    }

    // A level started directly plays as if the player had reached it and launched it from its
    // island: the island is known (and is where the map opens next), and the character it
    // requires, with those found before it, is found.
    void ReachLevel(Gribo::PlayerData& player) const
    {
        if (player.GetLevelByNumber(_levelNumber) == nullptr)
        {
            player.DiscoverNewLevel(_levelNumber);
        }
        player.p_playedLevel(_levelNumber);
        using Gribo::CharacterToFind;
        const int required = static_cast<int>(_characterRequired);
        player.p_harvesterFound(player.p_harvesterFound() ||
                                required >= static_cast<int>(CharacterToFind::Harvester));
        player.p_hammerFound(player.p_hammerFound() || required >= static_cast<int>(CharacterToFind::Hammer));
        player.p_triggerFound(player.p_triggerFound() ||
                              required >= static_cast<int>(CharacterToFind::Trigger));
        player.p_superFound(player.p_superFound() || required >= static_cast<int>(CharacterToFind::Super));
    }

    // Pressed well after the play button has come in, so that the level's ball is released at
    // frame 328 of the run, as the stored level plays expect: a gear's bob follows the run's game
    // time, so a play that reaches its level at another time does not repeat.
    static constexpr int64_t kPlayComingFrames = 173;

    // The home screen hides the boot screen once its entry has played; leaving before would keep
    // the boot screen over the level.
    static bool BootScreenGone(engine::Engine& engine)
    {
        engine::Scene* boot = engine.FindScene("Boot");
        engine::SceneObject* canvas = boot != nullptr ? boot->FindObject("BootCanvas") : nullptr;
        return canvas == nullptr || !canvas->ActiveInHierarchy();
    }

    void PressPlay(engine::Engine& engine, int64_t frame)
    {
        engine::Scene* boot = engine.FindScene("Boot");
        engine::SceneObject* play = boot != nullptr ? boot->FindObject("BootCanvas/BtnPlay") : nullptr;
        auto* button = play != nullptr ? play->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr || !play->ActiveInHierarchy() || _playPressed)
        {
            return;
        }
        if (_playShownAt == 0)
        {
            _playShownAt = frame;
        }
        if (frame - _playShownAt >= kPlayComingFrames)
        {
            button->m_onClick.Raise(*button);
            _playPressed = true;
        }
    }

    /// Level N of the player is the catalogue's level N - 1 (its save key).
    static std::string LevelScene(const Gribo::LevelCatalogue* catalogue, int level, std::string* error)
    {
        std::string known;
        if (catalogue != nullptr)
        {
            for (const Gribo::LevelCatalogue::Entry& entry : catalogue->Entries())
            {
                if (entry.m_number == level - 1 && !entry.m_refusal.empty())
                {
                    const std::string report = entry.m_refusal.substr(0, entry.m_refusal.find('\n'));
                    *error = "the level file " + entry.m_path + " is refused: " + report;
                    return {};
                }
                if (entry.m_levelData != nullptr)
                {
                    known += (known.empty() ? "" : ", ") + std::to_string(entry.m_number + 1);
                }
            }
            if (const Gribo::LevelData* data = catalogue->FindByNumber(level - 1))
            {
                return data->p_sceneName();
            }
        }
        *error = "no such level (levels: " + (known.empty() ? std::string("none") : known) + ")";
        return {};
    }

    std::string _levelScene;
    /// The save key of the level to start.
    int _levelNumber = 0;
    Gribo::CharacterToFind _characterRequired = Gribo::CharacterToFind::None;
    int64_t _playShownAt = 0;
    bool _playPressed = false;
    std::string _optionError;
};

} // namespace

std::unique_ptr<AppLayer> MakeGameLayer()
{
    return std::make_unique<GameLayer>();
}

} // namespace app
