// The "MainUI" scene: a portrait screen-space canvas (CanvasScaler on ui::kReferenceResolution)
// holding the GameManager, the AudioManager, the transition mask and the roots of the home,
// settings, about and restart screens. The screens are built by the Build*Screen functions below,
// home first (the others get its root in MenuContext::m_homeScreen); each returns its screen's root
// as a child of the canvas. The MainUI builder deactivates the four roots afterwards: the
// GameManager activates them (GoToHome, GoToSettings...), so their hooks run only when shown.
#pragma once

#include "engine/math/math_types.h"

namespace engine {
class AssetRegistry;
class AudioMixer;
class CanvasScaler;
class Scene;
class SceneRegistry;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerData;

/// What the screens of the main UI scene are built with.
struct MenuContext
{
    engine::Scene* m_scene = nullptr;
    /// The canvas root; screens are built as its children.
    engine::Transform* m_canvas = nullptr;
    /// Its scaler (reference resolution and match mode).
    engine::CanvasScaler* m_canvasScaler = nullptr;
    engine::AssetRegistry* m_assets = nullptr;
    /// The progress asset, shared for the whole run.
    PlayerData* m_playerData = nullptr;
    /// The game's mixer (exposed parameters "Master", "Effects", "Music", "Game", "UI").
    engine::AudioMixer* m_audioMixer = nullptr;
    /// The home screen's root; null while the home screen itself is being built.
    engine::SceneObject* m_homeScreen = nullptr;
};

void RegisterMainUIScene(engine::SceneRegistry& registry);

engine::SceneObject& BuildHomeScreen(engine::Transform& canvas, const MenuContext& context);
engine::SceneObject& BuildSettingsScreen(engine::Transform& canvas, const MenuContext& context);
engine::SceneObject& BuildAboutScreen(engine::Transform& canvas, const MenuContext& context);
engine::SceneObject& BuildRestartScreen(engine::Transform& canvas, const MenuContext& context);

} // namespace Gribo
