// The level's screens: the player canvas (goal counters along the top, the pause button), the
// pause, victory and game-over panels, and the canvas of screen cracks. Built hidden where the
// level controller shows them later; the builder returns what the behaviours are wired to.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/icons.h"
#include "game/flow/button_control.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class TextLabel;
} // namespace engine

namespace Gribo::prefabs {

/// One goal counter of the player canvas, as the level asks for it.
struct CounterDesc
{
    engine::Icon m_icon = engine::Icon::Coin;
    engine::Color m_color{1.0f};
    /// The value shown before anything is scored ("0", or "?" for a character to find).
    std::string m_initialText = "0";
    /// Drawn after the value ("/ 12"); empty for none.
    std::string m_goalText;
};

struct CounterParts
{
    engine::Ref<engine::SceneObject> m_root;
    engine::Ref<engine::TextLabel> m_text;
    engine::Ref<engine::Animator> m_animator;
};

struct PanelParts
{
    engine::Ref<engine::SceneObject> m_root;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::vector<ButtonRef> m_buttons;
};

struct LevelScreens
{
    engine::Ref<engine::SceneObject> m_playerCanvas;
    std::vector<CounterParts> m_counters;
    ButtonRef m_pauseButton;
    /// Buttons: Back (resume), Home, Map, Settings.
    PanelParts m_pausePanel;
    /// Buttons: Home, Map. Its root is the panel the controller activates.
    PanelParts m_victoryPanel;
    /// The drifting sparks of the victory panel, images under it.
    std::vector<engine::Ref<engine::SceneObject>> m_victorySparks;
    engine::Ref<engine::SceneObject> m_gameOverCanvas;
    /// Buttons: Home.
    PanelParts m_gameOverPanel;
    engine::Ref<engine::Canvas> m_cracksCanvas;
    std::vector<engine::Ref<engine::SceneObject>> m_cracks;
};

struct LevelScreensDesc
{
    std::string m_title;
    std::vector<CounterDesc> m_counters;
    /// Number of crack images: the hits that end the level.
    int m_cracks = 3;
};

LevelScreens BuildLevelScreens(engine::Scene& scene, const LevelScreensDesc& desc);

} // namespace Gribo::prefabs
