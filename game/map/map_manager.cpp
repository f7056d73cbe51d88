/*
 * Decides when the map accepts taps, through one flag on the instance that _me points to; static
 * functions read it, so islands need no reference to the controller. Start sets up the islands,
 * schedules the opening and then announces the map. Launching a level closes the map and a refused
 * level opens it again through SetScenePlayable, the same method the opening timer calls. The
 * event subscriptions last from OnEnable to OnDisable.
 */
#include "game/map/map_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "game/flow/audio_manager.h"
#include "game/flow/shader_id.h"
#include "game/map/all_islands.h"
#include "game/map/island.h"
#include "game/map/map_camera2.h"

namespace Gribo {

engine::Event<void()> MapManager::m_onMapManagerStarted;
engine::Ref<MapManager> MapManager::_me;

MapManager::MapManager(Settings settings)
    : _audioListener(settings.m_audioListener), _homeButton(settings.m_homeButton),
      _timeBeforePlaying(settings.m_timeBeforePlaying), _cameraScript(settings.m_cameraScript),
      _allIslands(settings.m_allIslands), _effectTransform(settings.m_effectTransform),
      _effectAnimator(settings.m_effectAnimator), _effectRenderer(settings.m_effectRenderer),
      _shaderID(settings.m_shaderID)
{}

// Copies the wiring but not the running state: the copy starts not ready, without subscriptions,
// and finds its effect material in its own Awake.
MapManager::MapManager(const MapManager& other)
    : Behaviour(other), _audioListener(other._audioListener), _homeButton(other._homeButton),
      _timeBeforePlaying(other._timeBeforePlaying), _cameraScript(other._cameraScript),
      _allIslands(other._allIslands), _effectTransform(other._effectTransform),
      _effectAnimator(other._effectAnimator), _effectRenderer(other._effectRenderer),
      _shaderID(other._shaderID)
{}

void MapManager::Awake()
{
    // The first controller to wake keeps the place; a later one leaves it alone while the first
    // lives.
    if (_me.Get() == nullptr)
    {
        _me = this;
    }
    if (engine::MeshRenderer* renderer = _effectRenderer.Get())
    {
        _effectMaterial = renderer->GetMaterial();
    }
}

void MapManager::OnDestroy()
{
    // Only the registered controller clears the reference, so destroying a second one leaves the
    // static functions working.
    if (_me.Get() == this)
    {
        _me.Reset();
    }
}

void MapManager::OnEnable()
{
    // The handlers capture this, so the subscriptions are kept as members and OnDisable resets
    // them.
    _comingToThisState = GameManager::m_onComingToThisState.Subscribe(
        [this](GameManager::State) { OnComingToThisState(); }, this);
    _levelRefused = GameManager::m_onLevelRefused.Subscribe(
        [this](const std::string&, const std::string&) { OnLevelRefused(); }, this);
    _homeClick = BindClick(
        _homeButton, [this](ButtonControl& button) { BackButton(button); }, this);
}

void MapManager::OnDisable()
{
    _comingToThisState.Reset();
    _levelRefused.Reset();
    _homeClick.Reset();
}

// The order matters: islands are initialised before the event is raised, so its listeners can rely
// on finished islands.
void MapManager::Start()
{
    if (AllIslands* all = _allIslands.Get())
    {
        for (const engine::Ref<Island>& island : all->m_allIslands)
        {
            if (Island* found = island.Get())
            {
                found->Init();
            }
        }
    }
    if (engine::SceneObject* home = _homeButton.m_gameObject())
    {
        home->SetActive(true);
    }
    // The method is given by name, and that text must match the one registered in
    // RegisterMapMethods; the same holds for "PlayEffect" below.
    Invoke("SetScenePlayable", _timeBeforePlaying);
    m_onMapManagerStarted.Raise();
}

void MapManager::OnComingToThisState()
{
    AudioManager::SetCurrentAudioListener(_audioListener.Get());
    AudioManager::PlayMusic(AudioManager::Source::Map, AudioManager::PlayOption::FadeIn);
}

void MapManager::OnLevelRefused()
{
    // The level did not start: the map stays, with its music, and takes taps again.
    AudioManager::PlayMusic(AudioManager::Source::Map, AudioManager::PlayOption::FadeIn);
    SetScenePlayable();
}

bool MapManager::IsInteractable()
{
    MapManager* me = _me.Get();
    if (me == nullptr || !me->_isReadyToPlay)
    {
        return false;
    }
    const MapCamera2* camera = me->_cameraScript.Get();
    // Without a camera script there is no drag to wait for, so readiness alone decides.
    return camera == nullptr || !camera->m_isDraggin();
}

bool MapManager::p_isReadyToPlay()
{
    const MapManager* me = _me.Get();
    return me != nullptr && me->_isReadyToPlay;
}

void MapManager::IslandInteract(const std::string& levelName)
{
    if (MapManager* me = _me.Get())
    {
        // The map is closed before the level is requested. If the request is refused during the
        // call, OnLevelRefused reopens the map, and closing it afterwards would undo that. The
        // request goes out even when there is no controller.
        me->_isReadyToPlay = false;
        if (MapCamera2* camera = me->_cameraScript.Get())
        {
            camera->p_isInteractable(false);
        }
    }
    GameManager::GoLevelWithLevelName(GameManager::State::Level, levelName);
}

// Places and tints the effect at once but triggers it a second later. There is one effect for all
// islands, so another call within that second moves and recolours it before it plays.
void MapManager::IslandEffect(const engine::Transform& transform, const engine::Color& color)
{
    MapManager* me = _me.Get();
    if (me == nullptr)
    {
        return;
    }
    if (engine::SceneObject* effect = me->_effectTransform.Get())
    {
        effect->GetTransform().SetPosition(transform.Position());
    }
    if (me->_effectMaterial != nullptr && me->_shaderID != nullptr)
    {
        me->_effectMaterial->SetColor(me->_shaderID->m_LinearGradient2Tint, color);
    }
    me->Invoke("PlayEffect", 1.0f);
}

void MapManager::BackButton(ButtonControl& btnCtrl)
{
    if (!_isReadyToPlay)
    {
        return;
    }
    btnCtrl.PlayActiveCallback([] {
        AudioManager::StopMusic(AudioManager::Source::Map, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Home);
    });
    // Further presses now return at the check above, so the transition home is asked for once.
    _isReadyToPlay = false;
}

void MapManager::SetScenePlayable()
{
    _isReadyToPlay = true;
    if (MapCamera2* camera = _cameraScript.Get())
    {
        camera->p_isInteractable(true);
    }
}

void MapManager::PlayEffect()
{
    if (engine::Animator* animator = _effectAnimator.Get())
    {
        animator->SetTrigger("Active");
    }
}

} // namespace Gribo
