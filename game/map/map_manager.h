// MapManager: runs the map scene. Before its first frame it sets up every island, shows the home
// button and announces m_onMapManagerStarted; after _timeBeforePlaying it makes the map playable.
// It starts the map music when the map arrives, plays the reveal effect over a newly seen island,
// turns an island's launch into a level request, and gives the map back when the level is refused.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_types.h"
#include "engine/render/renderer.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"

#include <string>

namespace Gribo {

class AllIslands;
class MapCamera2;
class ShaderID;

class MapManager final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::AudioListener> m_audioListener;
        ButtonRef m_homeButton;
        /// Game seconds between the map's start and the first accepted tap.
        float m_timeBeforePlaying = 0.8f;
        engine::Ref<MapCamera2> m_cameraScript;
        engine::Ref<AllIslands> m_allIslands;
        engine::Ref<engine::SceneObject> m_effectTransform;
        /// Trigger Active.
        engine::Ref<engine::Animator> m_effectAnimator;
        engine::Ref<engine::MeshRenderer> m_effectRenderer;
        const ShaderID* m_shaderID = nullptr;
    };

    static engine::Event<void()> m_onMapManagerStarted;

    MapManager() = default;
    explicit MapManager(Settings settings);
    MapManager(const MapManager& other);

    static bool IsInteractable();
    static bool p_isReadyToPlay();
    static void IslandInteract(const std::string& levelName);
    static void IslandEffect(const engine::Transform& transform, const engine::Color& color);
    /// The live controller, or null.
    static MapManager* Instance() { return _me.Get(); }

    void BackButton(ButtonControl& btnCtrl);
    void SetScenePlayable();
    void PlayEffect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnComingToThisState();
    void OnLevelRefused();

    static engine::Ref<MapManager> _me;

    engine::Ref<engine::AudioListener> _audioListener;
    ButtonRef _homeButton;
    float _timeBeforePlaying = 0.8f;
    bool _isReadyToPlay = false;
    engine::Ref<MapCamera2> _cameraScript;
    engine::Ref<AllIslands> _allIslands;
    engine::Ref<engine::SceneObject> _effectTransform;
    engine::Ref<engine::Animator> _effectAnimator;
    engine::Ref<engine::MeshRenderer> _effectRenderer;
    engine::Material* _effectMaterial = nullptr;
    const ShaderID* _shaderID = nullptr;
    engine::Subscription _comingToThisState;
    engine::Subscription _levelRefused;
    engine::Subscription _homeClick;
};

} // namespace Gribo
