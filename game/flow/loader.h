// Loader: loads one scene at a time, additively and in the background, behind a loading overlay.
// It shows the overlay, waits, loads with activation withheld, lets the overlay leave once the
// scene is ready, activates it, makes it the active scene and then raises m_onReadyToActivate. It
// lives in the boot scene, which is never unloaded, and also hides on request the boot objects
// handed to it. Every operation is static and acts on the last Loader created.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Animator;
class SceneObject;
class SceneOperation;
} // namespace engine

namespace Gribo {

class Loader final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The overlay's canvas, active while a load is shown.
        engine::Ref<engine::SceneObject> m_canvas;
        /// The overlay's loading picture.
        engine::Ref<engine::SceneObject> m_loading;
        /// The overlay's animations: an entry on activation, trigger Leaving.
        engine::Ref<engine::Animator> m_loadingAnimator;
        /// Game seconds between showing the overlay and starting the load.
        float m_loadingComingTime = 0.35f;
        /// Game seconds between the trigger Leaving and the activation of the scene.
        float m_loadingLeavingTime = 0.35f;
    };

    /// Raised once the loaded scene is active.
    static engine::Event<void()> m_onReadyToActivate;

    Loader() = default;
    explicit Loader(Settings settings);
    Loader(const Loader& other);

    static void LoadScene(const std::string& sceneName);
    /// Unloads the scene of the last LoadScene if it is loaded.
    static void UnloadSavedScene();
    static void AddObjectsToManage(const std::vector<engine::Ref<engine::SceneObject>>& objects);
    /// Deactivates the objects handed over, in order, and forgets them.
    static void DisableObjetsToManage();

    /// The scene of the last LoadScene while it is loaded, else nullptr.
    engine::Scene* SavedScene() const;
    bool IsLoading() const { return _ao != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Loader* Instance(const char* operation);
    engine::Sequence LoadingSequence(std::string sceneName, float delay);

    engine::Ref<engine::SceneObject> _canvas;
    engine::Ref<engine::SceneObject> _loading;
    engine::Ref<engine::Animator> _loadingAnimator;
    float _loadingComingTime = 0.35f;
    float _loadingLeavingTime = 0.35f;
    std::shared_ptr<engine::SceneOperation> _ao;
    std::vector<engine::Ref<engine::SceneObject>> _gameObjectsToManage;
    /// Scenes are found by name: the engine builds a scene only when its load starts running.
    std::string _scene;

    static engine::Ref<Loader> _me;
};

} // namespace Gribo
