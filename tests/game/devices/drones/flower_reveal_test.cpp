// The flower reveal of a splatter, in a small level: each hidden object comes back, then its flower
// starts growing, one after the other, spaced by the delay; an object already taken stays hidden
// while its flower still grows.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/devices/drones/drone_splatter_show_flowers.h"
#include "game/devices/drones/flower.h"
#include "game/level/level_content_coins.h"
#include "game/level/level_object_coin.h"
#include "tests/game/level/level_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level_test::LevelWorld;

constexpr float kDelay = 0.5f;

struct Reveal
{
    LevelWorld world;
    std::vector<engine::SceneObject*> flowers;

    Reveal() : world(Decl()) { world.Load(); }

    static level_test::LevelSetup Decl()
    {
        level_test::LevelSetup decl;
        decl.totalPoints = 3;
        decl.coins = {{1, 2.0f}, {2, 3.0f}, {3, 4.0f}};
        return decl;
    }

    // Hides the coins under the splatter, then lands it.
    void Land(const std::vector<int>& hidden)
    {
        engine::Scene& scene = world.Object("Coins").GetScene();
        Gribo::DroneSplatterShowFlowers::Settings settings;
        for (int id : hidden)
        {
            Gribo::LevelObjectCoin& coin = world.Coin(id);
            coin.DisableMe();
            settings.m_allObjectBase.emplace_back(coin);
            engine::SceneObject& flower = scene.CreateObject("Flower " + std::to_string(id));
            flower.SetActive(false);
            flower.AddComponent<Gribo::Flower>(Gribo::Flower::Settings{});
            settings.m_flowers.emplace_back(flower);
            flowers.push_back(&flower);
        }
        settings.m_levelContentBase = *world.Object("Coins").GetComponent<Gribo::LevelContentCoins>();
        settings.m_appearingDelay = kDelay;
        engine::SceneObject& splatter = scene.CreateObject("Splatter");
        splatter.SetActive(false);
        splatter.AddComponent<Gribo::DroneSplatterShowFlowers>(std::move(settings));
        splatter.SetActive(true);
    }
};

TEST(FlowerRevealTest, EachObjectComesBackThenItsFlowerSpacedByTheDelay)
{
    Reveal reveal;
    reveal.Land({1, 2, 3});
    // The moments (in delays since landing) at which each thing first shows.
    std::vector<std::pair<std::string, double>> seen;
    const auto note = [&](const std::string& what, bool shown) {
        for (const auto& entry : seen)
        {
            if (entry.first == what)
            {
                return;
            }
        }
        if (shown)
        {
            seen.emplace_back(what, reveal.world.game.GameSeconds());
        }
    };
    const double start = reveal.world.game.GameSeconds();
    for (int frame = 0; frame < 240; ++frame)
    {
        reveal.world.game.Step();
        for (int id = 1; id <= 3; ++id)
        {
            note("coin " + std::to_string(id), reveal.world.Coin(id).IsGoActive());
            note("flower " + std::to_string(id), reveal.flowers[id - 1]->ActiveSelf());
        }
    }
    const std::vector<std::string> order = {"coin 1", "flower 1", "coin 2", "flower 2", "coin 3", "flower 3"};
    ASSERT_EQ(seen.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ(seen[i].first, order[i]);
        // One delay between steps, within the frame that saw it.
        EXPECT_NEAR(seen[i].second - start, kDelay * static_cast<double>(i), 1.5 / 60.0) << seen[i].first;
    }
}

TEST(FlowerRevealTest, AnObjectAlreadyTakenStaysHiddenWhileItsFlowerGrows)
{
    Reveal reveal;
    ASSERT_TRUE(reveal.world.RollUntil([&] { return reveal.world.Score() == 1; }));
    reveal.world.StepSeconds(1.0);
    reveal.Land({1, 2});
    reveal.world.StepSeconds(kDelay * 4 + 0.1);
    EXPECT_FALSE(reveal.world.Coin(1).IsGoActive());
    EXPECT_TRUE(reveal.world.Coin(2).IsGoActive());
    EXPECT_TRUE(reveal.flowers[0]->ActiveSelf());
}

} // namespace
