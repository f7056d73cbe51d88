// A small level built in C++ on the headless game: a floor, the player's ball with the contact
// relay, a level controller with its counters, pause button and panels, coins, portals and a
// minigame starter along the x axis, and the music manager. The ball rolls along +x when the world
// is tilted, over the objects in the order of their x. The scene can be unloaded and loaded again
// in the same run, which is a second play of the level with the same progress assets.
#pragma once

#include "engine/core/scene_object.h"
#include "game/level/level_manager.h"
#include "game/level/level_object_minigame.h"
#include "game/progress/character_to_find.h"
#include "tests/support/game_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gribo {
class LevelContentMinigame;
class LevelObjectCoin;
class LevelObjectPortal;
class LevelPlayedData;
class PanelPause;
} // namespace Gribo

namespace level_test {

inline constexpr const char* kLevelScene = "Fixture Level";

struct CoinSetup
{
    int id;
    float x;
    int points = 1;
};

struct PortalSetup
{
    int id;
    float x;
    int targetLevel;
};

struct LevelSetup
{
    int level = 0;
    int totalPoints = 0;
    int portalsTotal = 0;
    Gribo::CharacterToFind characterToFind = Gribo::CharacterToFind::None;
    std::vector<Gribo::LevelManager::DataType> counters{Gribo::LevelManager::DataType::Score};
    std::vector<CoinSetup> coins;
    std::vector<PortalSetup> portals;
    /// A minigame starter (id 1) at minigameX.
    bool minigame = false;
    float minigameX = 0.0f;
    /// Null: the run's shared assets.
    Gribo::PlayerData* playerData = nullptr;
    Gribo::LevelPlayedData* levelPlayedData = nullptr;
};

/// A minigame that only records being started.
class ProbeMinigame final : public Gribo::LevelObjectMinigame
{
public:
    explicit ProbeMinigame(const Settings& settings) : LevelObjectMinigame(settings) {}
    ProbeMinigame(const ProbeMinigame& other) = default;

    int m_starts = 0;

protected:
    void RealStartMinigame() override { ++m_starts; }
};

class LevelWorld
{
public:
    static constexpr float kBallStartX = -6.0f;

    explicit LevelWorld(LevelSetup decl);
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;
    ~LevelWorld();

    testing_support::HeadlessGame game;
    LevelSetup decl;

    /// Builds and wakes the level scene, then runs its first frame.
    void Load();
    /// Unloads the level scene (its behaviours are disabled, then destroyed).
    void Unload();
    /// What the state machine announces when the level scene is ready.
    void AnnounceEntry();
    /// Tilts the world toward +x until the ball is past x, then levels it and stops the ball.
    void RollPast(float x);
    /// Tilts the world toward +x until the condition holds (checked after each frame), then levels it
    /// and stops the ball; false when it did not hold within 10 s.
    bool RollUntil(const std::function<bool()>& condition);
    /// The coin score of the player's record of the level.
    int Score() const;
    void StepSeconds(double seconds);

    engine::SceneObject& Object(const std::string& path) const;
    Gribo::LevelManager& Manager() const;
    Gribo::LevelObjectCoin& Coin(int id) const;
    Gribo::LevelObjectPortal& Portal(int id) const;
    ProbeMinigame& Minigame() const;
    Gribo::LevelContentMinigame& MinigameContent() const;
    Gribo::PanelPause& Pause() const;
    Gribo::ButtonControl& Button(const std::string& path) const;
    /// The counter of that data type's text.
    std::string CounterText(Gribo::LevelManager::DataType type) const;
    bool CounterIn(Gribo::LevelManager::DataType type, const char* state) const;
    float GameGroupDb();
    bool ObjectActive(const std::string& path) const { return Object(path).ActiveInHierarchy(); }
    Gribo::PlayerData& Player();

private:
    void Build(engine::Scene& scene);
};

} // namespace level_test
