// The level panels' behaviours, wired to the screens the UI builder made.
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level/panel_game_over.h"
#include "game/level/panel_pause.h"
#include "game/level/panel_victory.h"
#include "game/level/panel_victory_particle.h"
#include "game/prefabs/level_frame_parts.h"
#include "game/prefabs/level_ui.h"

namespace Gribo::prefabs {
namespace {

// Fills the settings that all three panels share; each block in AddPanels then adds its own
// fields. It compiles for a panel whose nested Settings has m_buttonRefs, m_delayBtnAppears and
// m_animator, so renaming one of these in a panel breaks the build here.
template <class Panel> typename Panel::Settings PanelSettings(const PanelParts& parts)
{
    typename Panel::Settings settings;
    settings.m_buttonRefs = parts.m_buttons;
    settings.m_delayBtnAppears = 0.09f;
    settings.m_animator = parts.m_animator;
    return settings;
}

} // namespace

// Buttons are told apart only by their place in PanelParts::m_buttons, so the indices here must
// follow the push_back order of the panel builders in level_ui.cpp: back, home, map, settings for
// the pause; home, map for the victory; home for game over. A list that is too short throws from
// at(), but a swapped pair goes unnoticed.
void AddPanels(const LevelScreens& screens)
{
    {
        const PanelParts& parts = screens.m_pausePanel;
        auto settings = PanelSettings<PanelPause>(parts);
        settings.m_go = parts.m_root;
        settings.m_backButton = parts.m_buttons.at(0);
        settings.m_homeButton = parts.m_buttons.at(1);
        settings.m_mapButton = parts.m_buttons.at(2);
        settings.m_settingsButton = parts.m_buttons.at(3);
        parts.m_root.Get()->AddComponent<PanelPause>(std::move(settings));
    }
    {
        const PanelParts& parts = screens.m_victoryPanel;
        auto settings = PanelSettings<PanelVictory>(parts);
        settings.m_audioSource = parts.m_audioSource;
        settings.m_homeButton = parts.m_buttons.at(0);
        settings.m_mapButton = parts.m_buttons.at(1);
        parts.m_root.Get()->AddComponent<PanelVictory>(std::move(settings));
    }
    {
        const PanelParts& parts = screens.m_gameOverPanel;
        auto settings = PanelSettings<PanelGameOver>(parts);
        settings.m_audioSource = parts.m_audioSource;
        settings.m_homeButton = parts.m_buttons.at(0);
        engine::SceneObject& root = *parts.m_root.Get();
        // The game over source was built without a clip, so the clip travels in the settings
        // instead. Without an audio service the field keeps its default and the panel is still
        // added.
        if (auto* audio = root.GetEngine().GetService<engine::AudioService>())
        {
            settings.m_audioClip = audio->Bank().Clip("game_over");
        }
        root.AddComponent<PanelGameOver>(std::move(settings));
    }
    // Small quick sparks and larger slow ones.
    const std::vector<PanelVictoryParticle::Variant> variants = {
        {0.6f, 420.0f, 0.45f, 2.5f}, {0.9f, 300.0f, 0.6f, 2.0f}, {1.2f, 220.0f, 0.8f, 1.6f}};
    for (const auto& spark : screens.m_victorySparks)
    {
        engine::SceneObject& object = *spark.Get();
        PanelVictoryParticle::Settings settings;
        // Both components are dereferenced at once, so a spark must be an icon with an Image and a
        // RectTransform, as BuildVictoryPanel makes it.
        settings.m_rectTr = *object.GetComponent<engine::RectTransform>();
        settings.m_image = *object.GetComponent<engine::Image>();
        // Each spark gets the whole table of three, so nothing here ties a spark to one variant.
        settings.m_settings = variants;
        object.AddComponent<PanelVictoryParticle>(std::move(settings));
    }
}

} // namespace Gribo::prefabs
