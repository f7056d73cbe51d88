// LevelContentPortals: the portals of a level. A portal touched is recorded, counts as found,
// discovers its target level for the map, plays its effect and asks for a save.
#pragma once

#include "game/level/level_content_base.h"

namespace Gribo {

class LevelContentPortals final : public LevelContentBase
{
public:
    struct Settings : LevelContentBase::Settings
    {
        Settings()
        {
            m_levelGoal = LevelGoal::FoundPortals;
            m_tag = "Portal";
        }
    };

    LevelContentPortals() : LevelContentPortals(Settings()) {}
    explicit LevelContentPortals(Settings settings) : LevelContentBase(std::move(settings)) {}
    LevelContentPortals(const LevelContentPortals& other) = default;

protected:
    void DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase) override;
};

} // namespace Gribo
