// A fresh engine per test with one empty loaded scene, stepped by fixed frames.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineTest : public ::testing::Test
{
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    engine::Engine engine{1};
    engine::Scene& scene = engine.CreateScene("Test");

    void Step(int frames = 1, double seconds = kFrame)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(seconds);
        }
    }
};

} // namespace testing_support
