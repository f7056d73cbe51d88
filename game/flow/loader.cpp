/*
 * Runs a scene load as one sequence on the Loader registered in _me. LoadScene activates the
 * overlay and starts LoadingSequence, which keeps the running operation in _ao and the scene's
 * name in _scene. SavedScene reads both to decide whether the scene counts as loaded;
 * LoadingSequence waits on it before changing the active scene, and UnloadSavedScene checks it
 * before unloading. The static calls find their object through _me, so Awake must have run first.
 */
#include "game/flow/loader.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flow/animator_id.h"

namespace Gribo {
namespace {

constexpr float kReadyProgress = 0.9f;

} // namespace

engine::Event<void()> Loader::m_onReadyToActivate;
engine::Ref<Loader> Loader::_me;

Loader::Loader(Settings settings)
    : _canvas(settings.m_canvas), _loading(settings.m_loading), _loadingAnimator(settings.m_loadingAnimator),
      _loadingComingTime(settings.m_loadingComingTime), _loadingLeavingTime(settings.m_loadingLeavingTime)
{}

Loader::Loader(const Loader& other)
    : Behaviour(other), _canvas(other._canvas), _loading(other._loading),
      _loadingAnimator(other._loadingAnimator), _loadingComingTime(other._loadingComingTime),
      _loadingLeavingTime(other._loadingLeavingTime)
{}

void Loader::Awake()
{
    _me = this;
}

void Loader::OnDestroy()
{
    // If a newer Loader has already taken _me, destroying the older one must leave that
    // registration alone.
    if (_me.Get() == this)
    {
        _me.Reset();
    }
}

Loader* Loader::Instance(const char* operation)
{
    Loader* loader = _me.Get();
    if (loader == nullptr)
    {
        engine::LogError("flow", "Loader", "no Loader is loaded; %s does nothing", operation);
    }
    return loader;
}

void Loader::LoadScene(const std::string& sceneName)
{
    Loader* me = Instance("LoadScene");
    if (me == nullptr)
    {
        return;
    }
    if (engine::SceneObject* canvas = me->_canvas.Get())
    {
        canvas->SetActive(true);
    }
    me->StartSequence(me->LoadingSequence(sceneName, me->_loadingComingTime));
}

// The name is taken by value because the sequence outlives the LoadScene call that passed it by
// reference.
engine::Sequence Loader::LoadingSequence(std::string sceneName, float delay)
{
    co_await engine::WaitSeconds{delay};
    _ao = GetEngine().LoadSceneAsync(sceneName);
    _scene = sceneName;
    if (_ao == nullptr)
    {
        // The engine has logged the unknown name; take the overlay away rather than leave it up.
        if (engine::SceneObject* canvas = _canvas.Get())
        {
            canvas->SetActive(false);
        }
        co_return;
    }
    _ao->SetAllowSceneActivation(false);
    // Activation is withheld, so the loop watches progress instead of completion: at 0.5 it waits
    // another frame, at 0.9 it goes on to the Leaving trigger.
    while (_ao->Progress() < kReadyProgress)
    {
        co_await engine::NextFrame{};
    }
    if (engine::Animator* animator = _loadingAnimator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
    }
    co_await engine::WaitSeconds{_loadingLeavingTime};
    _ao->SetAllowSceneActivation(true);
    if (engine::SceneObject* canvas = _canvas.Get())
    {
        canvas->SetActive(false);
    }
    // SavedScene gives null until _ao is done and the scene is found and loaded, so this loop
    // covers the frames that activation takes. _ao has to stay set until the loop ends, or the
    // test for completion would be skipped.
    while (SavedScene() == nullptr)
    {
        co_await engine::NextFrame{};
    }
    GetEngine().SetActiveScene(*SavedScene());
    // Cleared before the event is raised, so a subscriber that asks IsLoading gets false.
    _ao.reset();
    if (m_onReadyToActivate.HasSubscribers())
    {
        m_onReadyToActivate.Raise();
    }
}

engine::Scene* Loader::SavedScene() const
{
    if (_scene.empty())
    {
        return nullptr;
    }
    // While a load of that name is still withheld, the scene it built does not count yet.
    if (_ao != nullptr && !_ao->IsDone())
    {
        return nullptr;
    }
    engine::Scene* scene = GetEngine().FindScene(_scene);
    return scene != nullptr && scene->IsLoaded() ? scene : nullptr;
}

void Loader::UnloadSavedScene()
{
    Loader* me = Instance("UnloadSavedScene");
    if (me != nullptr && me->SavedScene() != nullptr)
    {
        me->GetEngine().UnloadSceneAsync(me->_scene);
    }
}

void Loader::AddObjectsToManage(const std::vector<engine::Ref<engine::SceneObject>>& objects)
{
    if (Loader* me = Instance("AddObjectsToManage"))
    {
        me->_gameObjectsToManage.insert(me->_gameObjectsToManage.end(), objects.begin(), objects.end());
    }
}

void Loader::DisableObjetsToManage()
{
    // Reads _me directly instead of through Instance, so a call without a Loader logs nothing.
    Loader* me = _me.Get();
    if (me == nullptr || me->_gameObjectsToManage.empty())
    {
        return;
    }
    for (const engine::Ref<engine::SceneObject>& object : me->_gameObjectsToManage)
    {
        if (engine::SceneObject* target = object.Get())
        {
            target->SetActive(false);
        }
    }
    me->_gameObjectsToManage.clear();
}

} // namespace Gribo
