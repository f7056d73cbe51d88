// A second of play on level 1, headless: logic, physics, animation and the UI layout, no drawing.
// The ball rolls under a steady tilt, so contacts, triggers and the follow camera all work.
#include "engine/input/input_service.h"
#include "game/level/level_manager.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

namespace {

void LevelOneSecondOfPlay(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    if (game.Start("Level01") == nullptr)
    {
        state.SkipWithError("level 1 did not load");
        return;
    }
    game.Step(2);
    // Outside the game's flow nobody announces the arrival: release the ball by hand.
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    game.Input().Hold("Vertical", 1.0f);
    game.Input().Hold("Horizontal", 0.4f);
    game.Step(60);
    for (auto _ : state)
    {
        game.Step(60);
    }
    state.SetItemsProcessed(state.iterations() * 60);
    state.SetLabel("one iteration = 60 frames");
}
BENCHMARK(LevelOneSecondOfPlay)->Unit(benchmark::kMillisecond);

} // namespace
