// Island: one level on the world map. Init shows the level's goals (totals, the player's scores,
// rosettes, trophy and victory colours) and the sign of a character the level needs; Interact is the
// tap: the first one reveals a level found through a portal, later ones launch it after the
// atmosphere pulse, unless the level needs a character the player has not found (error clip only).
// The distance reveal brings the island in and out through its animator.
#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/world_pointer.h"
#include "game/map/i_check_distance.h"
#include "game/progress/character_to_find.h"
#include "game/progress/player_data.h"

#include <memory>
#include <vector>

namespace Gribo {

class LevelData;
class ShaderID;

class Island final : public engine::Behaviour, public ICheckDistance, public engine::WorldPointerHandler
{
public:
    enum class Content
    {
        None = 0,
        Character = 1,
        Coin = 2,
        Portal = 3,
    };

    /// One goal display of the island.
    class InfosGoals
    {
    public:
        struct Settings
        {
            engine::Ref<engine::TextLabel3D> m_textTotal;
            engine::Ref<engine::TextLabel3D> m_textPlayer;
            engine::Ref<engine::SceneObject> m_textPlayerGameObject;
            engine::Ref<engine::SceneObject> m_rosette;
            Content m_content = Content::None;
            engine::Ref<engine::SceneObject> m_gameObject;
            /// Trigger Leaving.
            engine::Ref<engine::Animator> m_animator;
        };
        InfosGoals() = default;
        explicit InfosGoals(const Settings& settings) : _s(settings) {}

        engine::TextLabel3D* m_textTotal() const { return _s.m_textTotal.Get(); }
        engine::TextLabel3D* m_textPlayer() const { return _s.m_textPlayer.Get(); }
        engine::SceneObject* m_textPlayerGameObject() const { return _s.m_textPlayerGameObject.Get(); }
        engine::SceneObject* m_rosette() const { return _s.m_rosette.Get(); }
        Content m_content() const { return _s.m_content; }
        engine::SceneObject* m_gameObject() const { return _s.m_gameObject.Get(); }
        engine::Animator* m_animator() const { return _s.m_animator.Get(); }

    private:
        Settings _s;
    };

    struct Settings
    {
        std::shared_ptr<const LevelData> m_levelData;
        /// The run's progress asset; outlives every scene.
        PlayerData* m_playerData = nullptr;
        std::vector<InfosGoals> m_infosGoalsList;
        engine::Ref<engine::SceneObject> m_pathToHere;
        /// Triggers Active, Coming, ComingDiscover, Leaving.
        engine::Ref<engine::Animator> m_animator;
        engine::Ref<engine::MeshRenderer> m_atmosphereRenderer;
        engine::Ref<engine::SceneObject> m_go;
        /// Game seconds between a launching tap and the level request.
        float m_activateDelay = 0.6f;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioError;
        engine::ClipPtr m_audioActivate;
        const ShaderID* m_shaderID = nullptr;
        engine::Ref<engine::SceneObject> m_triangleGameObject;
        engine::Ref<engine::SpriteRenderer> m_triangleRenderer;
        /// By character: 0 Super, 1 Hammer, 2 Harvester, 3 Trigger.
        std::vector<engine::SpritePtr> m_triangles;
        engine::Color m_victoryColorFace{1.0f, 0.82f, 0.2f, 1.0f};
        engine::Color m_victoryColorSide{0.9f, 0.55f, 0.1f, 1.0f};
        /// Material 1 the face, material 2 the sides.
        engine::Ref<engine::MeshRenderer> m_numberBlockRenderer;
        engine::Ref<engine::SceneObject> m_tropheObject;
        engine::Color m_effectColor{1.0f};
    };

    Island() = default;
    explicit Island(Settings settings);
    Island(const Island& other);

    void Init();
    /// The tap on the island's collider.
    void Interact();
    void OnWorldPointerTap(const engine::WorldPointerEvent&) override { Interact(); }
    int GetIslandLevel() const;

    engine::Vector3 GetTransformPosition() const override;
    ObjectType GetObjectType() const override { return _objectType; }
    void Show() override;
    void Hide() override;

    // Animation events of the island's own animations.
    void ShowInfos();
    void MaskInfos();
    void CheckDisplayTriangle();
    void DisableTriangle();

    /// The path drawn to this island, shown once it is set up.
    void SetPathToHere(engine::SceneObject& path) { _pathToHere = path; }

    State p_state() const { return _state; }
    const std::shared_ptr<PlayerData::Level>& p_currentLevel() const { return _currentLevel; }

private:
    bool IsCharacterRequiredFound() const;
    void ShowRosette(const InfosGoals& goal) const;
    void SetTrigger(const char* name) const;
    engine::Sequence AtmosphereEffect();
    engine::Sequence LaunchAfterDelay(std::string sceneName);

    std::shared_ptr<const LevelData> _levelData;
    PlayerData* _playerData = nullptr;
    std::shared_ptr<PlayerData::Level> _currentLevel;
    std::vector<InfosGoals> _infosGoalsList;
    engine::Ref<engine::SceneObject> _pathToHere;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::MeshRenderer> _atmosphereRenderer;
    engine::Material* _atmosphereMaterial = nullptr;
    engine::Ref<engine::SceneObject> _go;
    float _activateDelay = 0.6f;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioError;
    engine::ClipPtr _audioActivate;
    const ShaderID* _shaderID = nullptr;
    engine::Ref<engine::SceneObject> _triangleGameObject;
    engine::Ref<engine::SpriteRenderer> _triangleRenderer;
    std::vector<engine::SpritePtr> _triangles;
    engine::Color _victoryColorFace{1.0f};
    engine::Color _victoryColorSide{1.0f};
    engine::Ref<engine::MeshRenderer> _numberBlockRenderer;
    engine::Ref<engine::SceneObject> _tropheObject;
    engine::Color _effectColor{1.0f};
    State _state = State::Invisible;
    ObjectType _objectType = ObjectType::Island;
};

/// The found flag of a character in the player's progress; false for None and Tutorial.
bool IsCharacterFound(const PlayerData& player, CharacterToFind character);

} // namespace Gribo
