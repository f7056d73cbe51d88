// RandomPoop: on creation shows one decor object picked at random among its candidates (which
// start inactive), turned to a random whole-degree heading.
#pragma once

#include "engine/core/behaviour.h"
#include "game/level/game_object_and_transform.h"

#include <vector>

namespace Gribo {

class RandomPoop final : public engine::Behaviour
{
public:
    RandomPoop() = default;
    explicit RandomPoop(std::vector<GameObjectAndTransform> allPoops) : _allPoops(std::move(allPoops)) {}
    RandomPoop(const RandomPoop& other) = default;

protected:
    void Awake() override;

private:
    std::vector<GameObjectAndTransform> _allPoops;
};

} // namespace Gribo
