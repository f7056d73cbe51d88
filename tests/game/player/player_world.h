// The physics test world plus the platform and input services the player behaviours read.
#pragma once

#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace player_test {

class PlayerWorld : public physics_test::PhysicsScene
{
public:
    PlayerWorld()
        : platform(engine.AddService(
              std::make_unique<engine::PlatformService>(engine::RunMode::Headless, ::testing::TempDir()), 0)),
          input(engine.AddService(std::make_unique<engine::InputService>(platform), 10))
    {}

    engine::PlatformService& platform;
    engine::InputService& input;
};

} // namespace player_test
