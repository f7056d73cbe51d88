/*
 * Ties one level's saved progress to its objects on the map. Init looks up the player's record for
 * the level, and goals, taps and the choice of entry animation then work from that record, so it
 * has to run before taps have any effect. Interact either reveals the island, refuses the tap or
 * saves the played level and starts two sequences side by side: the atmosphere pulse and the
 * delayed launch. Show and Hide keep a separate visible state, while the info and triangle methods
 * are driven by the animations those triggers start.
 */
#include "game/map/island.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/animator_id.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_assets.h"
#include "game/flow/shader_id.h"
#include "game/map/map_manager.h"
#include "game/progress/level_data.h"

#include <string>

namespace Gribo {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* found = object.Get())
    {
        found->SetActive(active);
    }
}

void SetText(engine::TextLabel3D* label, const std::string& text)
{
    if (label != nullptr)
    {
        label->SetText(text);
    }
}

// Leaves the renderer untouched if the slot is out of range or empty. The list is read afresh on
// each call, so colouring a second slot keeps the copy made for the first.
void SetMaterialColor(engine::MeshRenderer& renderer, size_t slot, const engine::Color& color)
{
    std::vector<engine::MaterialPtr> materials = renderer.GetMaterials();
    if (slot >= materials.size() || !materials[slot])
    {
        return;
    }
    // The block's materials are its own: a copy keeps every other island as authored.
    auto own = std::make_shared<engine::Material>(*materials[slot]);
    own->SetMainColor(color);
    materials[slot] = std::move(own);
    renderer.SetMaterials(std::move(materials));
}

} // namespace

// Tutorial and None end in the default, so callers that want them to count as fulfilled must test
// for them first, as IsCharacterRequiredFound does.
bool IsCharacterFound(const PlayerData& player, CharacterToFind character)
{
    switch (character)
    {
    case CharacterToFind::Harvester:
        return player.p_harvesterFound();
    case CharacterToFind::Hammer:
        return player.p_hammerFound();
    case CharacterToFind::Trigger:
        return player.p_triggerFound();
    case CharacterToFind::Super:
        return player.p_superFound();
    default:
        return false;
    }
}

Island::Island(Settings settings)
    : _levelData(std::move(settings.m_levelData)), _playerData(settings.m_playerData),
      _infosGoalsList(std::move(settings.m_infosGoalsList)), _pathToHere(settings.m_pathToHere),
      _animator(settings.m_animator), _atmosphereRenderer(settings.m_atmosphereRenderer), _go(settings.m_go),
      _activateDelay(settings.m_activateDelay), _audioSource(settings.m_audioSource),
      _audioError(std::move(settings.m_audioError)), _audioActivate(std::move(settings.m_audioActivate)),
      _shaderID(settings.m_shaderID), _triangleGameObject(settings.m_triangleGameObject),
      _triangleRenderer(settings.m_triangleRenderer), _triangles(std::move(settings.m_triangles)),
      _victoryColorFace(settings.m_victoryColorFace), _victoryColorSide(settings.m_victoryColorSide),
      _numberBlockRenderer(settings.m_numberBlockRenderer), _tropheObject(settings.m_tropheObject),
      _effectColor(settings.m_effectColor)
{}

// The level record, atmosphere material and visible state are not copied: a copy starts Invisible
// and needs its own Init.
Island::Island(const Island& other)
    : Behaviour(other), ICheckDistance(other), _levelData(other._levelData), _playerData(other._playerData),
      _infosGoalsList(other._infosGoalsList), _pathToHere(other._pathToHere), _animator(other._animator),
      _atmosphereRenderer(other._atmosphereRenderer), _go(other._go), _activateDelay(other._activateDelay),
      _audioSource(other._audioSource), _audioError(other._audioError), _audioActivate(other._audioActivate),
      _shaderID(other._shaderID), _triangleGameObject(other._triangleGameObject),
      _triangleRenderer(other._triangleRenderer), _triangles(other._triangles),
      _victoryColorFace(other._victoryColorFace), _victoryColorSide(other._victoryColorSide),
      _numberBlockRenderer(other._numberBlockRenderer), _tropheObject(other._tropheObject),
      _effectColor(other._effectColor)
{}

// Without level data or a level record it returns before touching any display, and _currentLevel
// stays null, which makes Interact ignore taps. A player data pointer given in the settings takes
// precedence over the shared asset.
void Island::Init()
{
    if (!_levelData)
    {
        engine::LogError("map", GetObject().Path(), "<b>Island</b> > LevelData est nécessaire.");
        return;
    }
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    _currentLevel = _playerData->GetLevelByNumber(_levelData->p_level());
    if (!_currentLevel)
    {
        return;
    }
    // Starts true and is only ever cleared, so one missed goal withholds the trophy, while an
    // empty list or one holding only None entries earns it.
    bool allReached = true;
    for (const InfosGoals& goal : _infosGoalsList)
    {
        switch (goal.m_content())
        {
        case Content::Coin:
            SetText(goal.m_textTotal(), std::to_string(_levelData->p_totalPoints()));
            SetText(goal.m_textPlayer(), std::to_string(_currentLevel->p_score()));
            // The match must be exact: 12 of 12 gives the rosette, 11 of 12 does not, and a total
            // of 0 with a score of 0 counts as reached.
            if (_levelData->p_totalPoints() == _currentLevel->p_score())
            {
                ShowRosette(goal);
            }
            else
            {
                allReached = false;
            }
            break;
        case Content::Portal:
            SetText(goal.m_textTotal(), std::to_string(_levelData->p_portalsTotal()));
            SetText(goal.m_textPlayer(), std::to_string(_currentLevel->p_scorePortals()));
            if (_levelData->p_portalsTotal() == _currentLevel->p_scorePortals())
            {
                ShowRosette(goal);
            }
            else
            {
                allReached = false;
            }
            break;
        case Content::Character:
            SetText(goal.m_textTotal(), "1");
            // A character goal without a character can't be met, so it is logged and also blocks
            // the trophy.
            if (_levelData->p_characterToFind() == CharacterToFind::None)
            {
                engine::LogError("map", GetObject().Path(),
                                 "<b>Island</b> > Ce niveau propose un Character alors que le type de "
                                 "Character n'est pas défini.");
                allReached = false;
            }
            else if (IsCharacterFound(*_playerData, _levelData->p_characterToFind()))
            {
                ShowRosette(goal);
            }
            else
            {
                allReached = false;
            }
            break;
        case Content::None:
            break;
        }
    }
    if (allReached)
    {
        if (engine::MeshRenderer* block = _numberBlockRenderer.Get())
        {
            SetMaterialColor(*block, 1, _victoryColorFace);
            SetMaterialColor(*block, 2, _victoryColorSide);
        }
        SetActive(_tropheObject, true);
    }
    if (engine::MeshRenderer* atmosphere = _atmosphereRenderer.Get())
    {
        // Kept for AtmosphereEffect, which animates this material's colour; without a renderer it
        // stays null and the pulse is skipped.
        _atmosphereMaterial = atmosphere->GetMaterial();
    }
    SetActive(_go, true);
    SetActive(_pathToHere, true);

    // Index by character: 0 Super, 1 Hammer, 2 Harvester, 3 Trigger.
    int triangle = -1;
    // A level that requires none of these four leaves the index at -1, and the sign keeps the
    // sprite it already has.
    switch (_levelData->_p_characterRequired())
    {
    case CharacterToFind::Harvester:
        triangle = 2;
        break;
    case CharacterToFind::Hammer:
        triangle = 1;
        break;
    case CharacterToFind::Trigger:
        triangle = 3;
        break;
    case CharacterToFind::Super:
        triangle = 0;
        break;
    default:
        break;
    }
    engine::SpriteRenderer* sign = _triangleRenderer.Get();
    // The bound guards against a short sprite list: with three sprites, Trigger's index 3 fails
    // the test and the sprite is left alone.
    if (triangle >= 0 && sign != nullptr && static_cast<size_t>(triangle) < _triangles.size())
    {
        sign->SetSprite(_triangles[static_cast<size_t>(triangle)]);
    }
}

// The rosette takes the place of the player's count; the total stays as it was.
void Island::ShowRosette(const InfosGoals& goal) const
{
    if (engine::SceneObject* text = goal.m_textPlayerGameObject())
    {
        text->SetActive(false);
    }
    if (engine::SceneObject* rosette = goal.m_rosette())
    {
        rosette->SetActive(true);
    }
}

// Dereferences both the level data and the player data, so callers check first. In Interact a
// non-null _currentLevel is enough for the latter, since Init obtained it through _playerData.
bool Island::IsCharacterRequiredFound() const
{
    const CharacterToFind required = _levelData->_p_characterRequired();
    if (required == CharacterToFind::None || required == CharacterToFind::Tutorial)
    {
        return true;
    }
    return IsCharacterFound(*_playerData, required);
}

void Island::SetTrigger(const char* name) const
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger(name);
    }
}

void Island::Interact()
{
    if (!MapManager::IsInteractable() || !_currentLevel || !_levelData)
    {
        return;
    }
    // Fired before the cases are told apart, so a refused tap animates the island too.
    SetTrigger("Active");
    engine::AudioSource* source = _audioSource.Get();
    const std::string dataFolder = PersistentDataFolder(GetEngine());
    // Discovery comes before the character check, so an island whose character is still missing
    // can be revealed. The flag is set before saving, and the return means launching takes a
    // further tap.
    if (!_currentLevel->p_discoveredOnMap())
    {
        MapManager::IslandEffect(GetObject().GetTransform(), _effectColor);
        _currentLevel->p_discoveredOnMap(true);
        _playerData->SaveData(dataFolder);
        if (source != nullptr)
        {
            source->SetClip(_audioActivate);
            source->Play();
        }
        return;
    }
    if (!IsCharacterRequiredFound())
    {
        // The island's Active animation plays the source: the refusal only changes its clip.
        if (source != nullptr)
        {
            source->SetClip(_audioError);
        }
        return;
    }
    if (source != nullptr)
    {
        // An earlier refusal may have left the error clip on the source, so the activation clip is
        // put back before playing.
        source->SetClip(_audioActivate);
    }
    // The played level is recorded and saved now, ahead of the delayed scene request.
    _playerData->p_playedLevel(_levelData->p_level());
    _playerData->SaveData(dataFolder);
    StartSequence(AtmosphereEffect());
    AudioManager::StopMusic(AudioManager::Source::Map, AudioManager::FadeOption::Pause);
    StartSequence(LaunchAfterDelay(_levelData->p_sceneName()));
    if (source != nullptr)
    {
        source->Play();
    }
}

// Raises the gradient's alpha to at least 1, holds it briefly, then lowers it to where it began.
// From 0.4 that is about 20 frames up and 120 down, roughly 2.5 seconds at 60 frames per second
// with the hold, so the default 0.6 second launch delay ends well before the pulse does.
engine::Sequence Island::AtmosphereEffect()
{
    if (_atmosphereMaterial == nullptr || _shaderID == nullptr)
    {
        co_return;
    }
    const int property = _shaderID->m_LinearGradientColor;
    engine::Color color = _atmosphereMaterial->GetColor(property);
    const float initialAlpha = color.w;
    // Per frame, as authored: the pulse lasts longer at lower frame rates.
    while (color.w < 1.0f)
    {
        color.w += 0.03f;
        _atmosphereMaterial->SetColor(property, color);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{0.2f};
    while (color.w > initialAlpha)
    {
        color.w -= 0.005f;
        _atmosphereMaterial->SetColor(property, color);
        co_await engine::NextFrame{};
    }
    // Rounding in the repeated steps can carry the alpha slightly below its start, so it is
    // clamped and written once more to restore the exact value.
    if (color.w < initialAlpha)
    {
        color.w = initialAlpha;
    }
    _atmosphereMaterial->SetColor(property, color);
}

// The scene name is taken by value so that the suspended sequence owns its text throughout the
// wait.
engine::Sequence Island::LaunchAfterDelay(std::string sceneName)
{
    co_await engine::WaitSeconds{_activateDelay};
    MapManager::IslandInteract(sceneName);
}

int Island::GetIslandLevel() const
{
    // -1 stands for an island without level data.
    return _levelData ? _levelData->p_level() : -1;
}

engine::Vector3 Island::GetTransformPosition() const
{
    return GetObject().GetTransform().Position();
}

// The state changes as soon as the trigger is sent, not when the animation ends, so repeated calls
// send it once. An island without a level record comes in as undiscovered.
void Island::Show()
{
    if (_state == State::Visible)
    {
        return;
    }
    const bool seen = _currentLevel && _currentLevel->p_discoveredOnMap();
    SetTrigger(seen ? "Coming" : "ComingDiscover");
    _state = State::Visible;
}

// Islands start Invisible, so hiding one before its first Show sends no trigger.
void Island::Hide()
{
    if (_state == State::Invisible)
    {
        return;
    }
    SetTrigger("Leaving");
    _state = State::Invisible;
}

void Island::ShowInfos()
{
    for (const InfosGoals& goal : _infosGoalsList)
    {
        if (engine::SceneObject* display = goal.m_gameObject())
        {
            display->SetActive(true);
        }
    }
}

// Only starts the Leaving animations; the displays that ShowInfos activated are not deactivated
// here.
void Island::MaskInfos()
{
    for (const InfosGoals& goal : _infosGoalsList)
    {
        if (engine::Animator* animator = goal.m_animator())
        {
            animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
        }
    }
}

// The guard covers an animation event arriving before Init has supplied the player data. The sign
// shows only while a required character is still missing, so for None or Tutorial it is hidden.
void Island::CheckDisplayTriangle()
{
    if (!_levelData || _playerData == nullptr)
    {
        return;
    }
    SetActive(_triangleGameObject, !IsCharacterRequiredFound());
}

void Island::DisableTriangle()
{
    SetActive(_triangleGameObject, false);
}

} // namespace Gribo
