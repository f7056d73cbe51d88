// LevelContentMinigame: the minigames of a level. Touching a starter only starts its minigame; the
// minigame records itself, adds its points and asks for a save through the services below when it
// finishes (LevelObjectMinigame::FinishMinigame).
#pragma once

#include "game/level/level_content_base.h"

namespace Gribo {

class LevelContentMinigame final : public LevelContentBase
{
public:
    struct Settings : LevelContentBase::Settings
    {
        Settings()
        {
            m_levelGoal = LevelGoal::FinishedMinigames;
            m_tag = "Minigame";
        }
    };

    LevelContentMinigame() : LevelContentMinigame(Settings()) {}
    explicit LevelContentMinigame(Settings settings) : LevelContentBase(std::move(settings)) {}
    LevelContentMinigame(const LevelContentMinigame& other) = default;

    /// Records the minigame started last as finished (memory only).
    void SaveInSO();
    void SaveToFileProcedure();
    /// Adds to the level's coin score.
    void UpdateScoreAndUI(int value);

protected:
    void DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase) override;
};

} // namespace Gribo
