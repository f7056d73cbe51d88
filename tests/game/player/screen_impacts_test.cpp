// Screen impacts through real hits of the player ball on the level box: which touches count, the
// cracks drawn where the hit is seen through a real camera, and the game over after the last one.
#include "game/player/ceiling_collision.h"
#include "game/player/screen_breakages.h"
#include "game/player/world_boundaries_collision.h"

#include "engine/math/euler.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_manager.h"
#include "game/player/player_tags.h"
#include "tests/game/player/player_rig_world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace player_test {
namespace {

using Gribo::WorldBoundariesCollision;

/// Squared speed above which a ceiling hit counts: 3 units per second.
constexpr float kThreshold = 9.0f;

/// No gravity; a ceiling whose underside is y = 3, a camera 10 units up looking down on a
/// 1080 x 1920 screen, a bouncy player ball and the world boundaries.
class ImpactWorld : public PlayerRigWorld
{
public:
    // The defaults build a ceiling whose hits count; other names or tags turn the same box into
    // another side or an ignored object. The camera and the player come before the boundaries
    // because the settings hold a pointer to the player's body.
    explicit ImpactWorld(const std::string& ceilingName = Gribo::kCeilingObjectName,
                         const std::string& ceilingTag = Gribo::kWorldBoundariesTag)
    {
        // Without gravity nothing pulls the ball back on its way up, so the launch speed of a test
        // is close to the speed at the ceiling.
        physics.SetGravity(Vector3(0.0f));
        platform.SetScreenSize(1080, 1920);
        // A box 0.2 high centred at y = 3.1 spans 3.0 to 3.2, which puts the underside at y = 3.
        Box(ceilingName, Vector3(0, 3.1f, 0), Vector3(40, 0.2f, 40)).SetTag(ceilingTag);
        engine::SceneObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition(Vector3(0, 10, 0));
        // The pitch of 90 degrees points the camera straight down, so the underside of the ceiling
        // lies 10 - 3 = 7 units in front of it.
        eye.GetTransform().SetRotation(engine::Euler(90, 0, 0));
        camera = &eye.AddComponent<engine::Camera>();

        player = &PlayerBall(Vector3(0, 1, 0));
        // The ball has to bounce for a hit to count: the speed is judged after the contact, and a
        // ball that stopped dead at the ceiling would be under the threshold however fast it came.
        player->GetComponent<engine::SphereCollider>()->SetMaterial(engine::PhysicsMaterial{0.6f, 0.8f});
        WorldBoundariesCollision::Settings boundaries;
        boundaries.m_playerRb = &Body(*player);
        boundaries.m_checkedTag = Gribo::kWorldBoundariesTag;
        boundaries.m_speedThreshold = kThreshold;
        boundaries.m_ceilingObjectName = Gribo::kCeilingObjectName;
        scene.CreateObject("World boundaries").AddComponent<WorldBoundariesCollision>(boundaries);

        // These events belong to the classes, not to one object, so a second
        // WorldBoundariesCollision in the scene reaches the same handlers. The handlers capture
        // this, so the world must stay where it was built while they are subscribed.
        ceilingHit = WorldBoundariesCollision::m_onCeilingCollision.Subscribe(
            [this](Vector3 p) { hits.push_back(p); });
        otherSide = WorldBoundariesCollision::m_onOtherSideCollision.Subscribe([this] { ++otherSides; });
        destroyed = Gribo::LevelManager::m_onScreenDestroyed.Subscribe([this] { ++gameOvers; });
    }

    /// Inactive crack images under a canvas, anchored at its lower-left corner.
    std::vector<engine::SceneObject*> Cracks(engine::Canvas& canvas, int count)
    {
        std::vector<engine::SceneObject*> cracks;
        for (int i = 0; i < count; ++i)
        {
            engine::SceneObject& crack =
                scene.CreateObject("Crack " + std::to_string(i), &canvas.GetObject().GetTransform());
            // Both anchors at the corner make m_anchoredPosition an offset from the same origin
            // that screen pixels have, so a test can compare the two directly.
            crack.AddComponent<engine::RectTransform>().SetAnchors(engine::Vector2(0.0f),
                                                                   engine::Vector2(0.0f));
            // Hidden at the start, so that an active crack later can only come from a hit.
            crack.SetActive(false);
            cracks.push_back(&crack);
        }
        return cracks;
    }

    /// Shoots the ball straight up from (x, startY, 0) and steps until it leaves the ceiling.
    void ShootUp(float x, float speed, float startY = 1.0f)
    {
        // Position and velocity are both overwritten, so a shot does not depend on how the one
        // before it ended, and no sideways speed moves the contact away from x.
        player->GetTransform().SetPosition(Vector3(x, startY, 0));
        Body(*player).SetVelocity(Vector3(0, speed, 0));
        // The ball must be clear of the ceiling at the end, or the next shot would not begin a new
        // contact.
        Steps(30);
    }

    // Projects through the same camera that the components under test are given, and drops the
    // depth in z. Expected positions therefore follow the camera setup instead of being fixed
    // numbers.
    engine::Vector2 OnScreen(const Vector3& world) const
    {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::Vector2(screen.x, screen.y);
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* player = nullptr;
    std::vector<Vector3> hits;
    int otherSides = 0;
    int gameOvers = 0;

private:
    // Declared after the counters and the hit list, so these are destroyed first, while the
    // members that the handlers write to still exist.
    engine::Subscription ceilingHit;
    engine::Subscription otherSide;
    engine::Subscription destroyed;
};

// The name and the tag of the box above the ball, the speed of the shot, and how many events of
// each kind it must raise.
struct TouchCase
{
    const char* name;
    const char* objectName;
    const char* tag;
    float speed;
    int ceilingHits;
    int otherSides;
};

class BoundaryTouch : public ::testing::TestWithParam<TouchCase>
{};

TEST_P(BoundaryTouch, CountsFastCeilingHitsAndAnyTouchOfTheOtherSides)
{
    const TouchCase& c = GetParam();
    ImpactWorld world(c.objectName, c.tag);
    // Starting at 2.6 leaves at most 0.4 units to the ceiling, so that even the shot at 1 unit per
    // second arrives within the 30 steps.
    world.ShootUp(0.0f, c.speed, 2.6f);
    EXPECT_EQ(static_cast<int>(world.hits.size()), c.ceilingHits);
    EXPECT_EQ(world.otherSides, c.otherSides);
    if (!world.hits.empty())
    {
        // The reported point is the contact, not the ball's centre, which is lower by the radius.
        EXPECT_NEAR(world.hits[0].y, 3.0f, 0.02f) << "the first contact point, on the ceiling's underside";
    }
}

// Squared speeds are compared: 10 gives 100 and 1 gives 1 against the threshold of 9. The two
// speeds on "Side" show that no threshold applies there, and the untagged ceiling shows that the
// name alone is not enough.
const TouchCase kTouches[] = {
    {"FastCeilingHit", "Ceiling", "WorldBoundaries", 10.0f, 1, 0},
    // Below 2 m/s nothing bounces: the speed after the contact is about 0.
    {"SlowCeilingTouch", "Ceiling", "WorldBoundaries", 1.0f, 0, 0},
    {"SlowTouchOfAnotherSide", "Side", "WorldBoundaries", 1.0f, 0, 1},
    {"FastTouchOfAnotherSide", "Side", "WorldBoundaries", 10.0f, 0, 1},
    {"UntaggedCeiling", "Ceiling", "Untagged", 10.0f, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(WorldBoundariesCollision, BoundaryTouch, ::testing::ValuesIn(kTouches),
                         [](const ::testing::TestParamInfo<TouchCase>& test) {
                             return std::string(test.param.name);
                         });

class CrackOnCanvas : public ::testing::TestWithParam<float>
{};

TEST_P(CrackOnCanvas, EachHitShowsACrackWhereItIsSeenAndTheLastEndsTheLevelOnce)
{
    // The canvas divides screen pixels by this factor: at 2, a hit seen at pixel (600, 900)
    // belongs at the anchored position (300, 450).
    const float scaleFactor = GetParam();
    ImpactWorld world;
    auto& canvas = world.scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.SetScaleFactor(scaleFactor);
    const std::vector<engine::SceneObject*> cracks = world.Cracks(canvas, 3);
    Gribo::ScreenBreakages::Settings settings;
    settings.m_canvas = &canvas;
    settings.m_camera = world.camera;
    // The order of the images is the order in which the hits use them, which is why crack i is
    // checked after hit i.
    for (engine::SceneObject* crack : cracks)
    {
        settings.m_breakImages.push_back({crack, crack->GetComponent<engine::RectTransform>()});
    }
    auto& breakages = world.scene.CreateObject("Breakages").AddComponent<Gribo::ScreenBreakages>(settings);

    // All three lie within the roughly 2.3 units that the screen shows each side of its centre at
    // the ceiling's depth; a hit farther out would not count.
    const float xs[] = {-1.0f, 0.5f, 1.5f};
    for (size_t i = 0; i < 3; ++i)
    {
        // Checked before each shot, so a level that ended after the first or the second crack
        // would fail here.
        EXPECT_EQ(world.gameOvers, 0) << "before hit " << i;
        world.ShootUp(xs[i], 10.0f);
        // An assertion that stops the test, because the lines below index hits[i].
        ASSERT_EQ(world.hits.size(), i + 1);
        EXPECT_NEAR(world.hits[i].x, xs[i], 0.05f);
        const auto& rect = *cracks[i]->GetComponent<engine::RectTransform>();
        const engine::Vector2 expected = world.OnScreen(world.hits[i]) / scaleFactor;
        EXPECT_NEAR(rect.m_anchoredPosition.x, expected.x, 1e-3f) << "crack " << i;
        EXPECT_NEAR(rect.m_anchoredPosition.y, expected.y, 1e-3f) << "crack " << i;
        // The test leaves the angle itself open and only wants it whole: 37.001 passes and 37.4
        // fails.
        const float angle = cracks[i]->GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(angle, std::round(angle), 1e-2f) << "a whole number of degrees";
        EXPECT_TRUE(cracks[i]->ActiveSelf());
        EXPECT_EQ(breakages.p_currentBreakage(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(world.gameOvers, 1);
    EXPECT_TRUE(breakages.p_isScreenDestroyed());

    // The boundaries still report this fourth hit, hence four entries in hits, but the breakages
    // neither count it nor end the level again.
    world.ShootUp(0.0f, 10.0f);
    EXPECT_EQ(world.hits.size(), 4u);
    EXPECT_EQ(world.gameOvers, 1) << "the destroyed screen ignores later hits";
    EXPECT_EQ(breakages.p_currentBreakage(), 3);
}
INSTANTIATE_TEST_SUITE_P(ScreenBreakages, CrackOnCanvas, ::testing::Values(1.0f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& test) {
                             return "ScaleFactor" + std::to_string(static_cast<int>(test.param));
                         });

// A single image makes the test strict: if the hit were counted, it would also be the last one and
// raise the game over.
TEST(ScreenBreakages, AHitSeenOffTheScreenShowsAndCountsNothing)
{
    ImpactWorld world;
    auto& canvas = world.scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    const std::vector<engine::SceneObject*> cracks = world.Cracks(canvas, 1);
    Gribo::ScreenBreakages::Settings settings;
    settings.m_canvas = &canvas;
    settings.m_camera = world.camera;
    settings.m_breakImages.push_back({cracks[0], cracks[0]->GetComponent<engine::RectTransform>()});
    auto& breakages = world.scene.CreateObject("Breakages").AddComponent<Gribo::ScreenBreakages>(settings);

    // The screen is 1080 wide in portrait: at the ceiling's depth it shows about 2.3 units each side.
    world.ShootUp(4.0f, 10.0f);
    // The boundaries know nothing of the screen and report the hit as usual; it is the breakages
    // that drop it. At x = 4 the hit is seen near pixel 1500, beyond the width of 1080.
    ASSERT_EQ(world.hits.size(), 1u);
    EXPECT_GT(world.OnScreen(world.hits[0]).x, 1080.0f);
    EXPECT_EQ(breakages.p_currentBreakage(), 0);
    EXPECT_FALSE(cracks[0]->ActiveSelf());
    EXPECT_EQ(world.gameOvers, 0);
}

TEST(CeilingCollision, AFlatFastHitShowsItsCrackAtTheScreenPixelAndTheLastLogsTheGameOver)
{
    ImpactWorld world;
    auto& canvas = world.scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    // With a factor of 1 the two ways of placing a crack would agree; 2 makes a division by the
    // scale visible.
    canvas.SetScaleFactor(2.0f);
    const std::vector<engine::SceneObject*> cracks = world.Cracks(canvas, 2);
    Gribo::CeilingCollision::Settings settings;
    settings.m_camera = world.camera;
    settings.m_checkedTag = Gribo::kWorldBoundariesTag;
    settings.m_playerRb = &PlayerRigWorld::Body(*world.player);
    settings.m_speedThreshold = kThreshold;
    settings.m_breakageImages = {cracks[0], cracks[1]};
    auto& ceiling =
        world.scene.CreateObject("Ceiling cracks").AddComponent<Gribo::CeilingCollision>(settings);
    testing_support::LogCapture logs;

    // The slow shot comes first and starts close to the ceiling. It must use up no image, so that
    // the next shot still gets cracks[0].
    world.ShootUp(0.5f, 1.0f, 2.6f);
    EXPECT_EQ(ceiling.p_currentBreakage(), 0) << "too slow";
    // Three fast hits meet two images: the count must stop at 2 and the game over must be logged
    // once, not once for each later hit.
    world.ShootUp(0.5f, 10.0f);
    world.ShootUp(-1.0f, 10.0f);
    world.ShootUp(0.0f, 10.0f);

    // The slow shot raised no event either, so hits[0] is the fast shot from x = 0.5, the one that
    // placed cracks[0].
    ASSERT_EQ(world.hits.size(), 3u);
    EXPECT_EQ(ceiling.p_currentBreakage(), 2);
    const engine::Vector2 first = world.OnScreen(world.hits[0]);
    const auto& rect = *cracks[0]->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect.m_anchoredPosition.x, first.x, 1e-3f) << "screen pixels, the canvas scale ignored";
    EXPECT_NEAR(rect.m_anchoredPosition.y, first.y, 1e-3f);
    EXPECT_TRUE(cracks[1]->ActiveSelf());
    EXPECT_EQ(logs.CountExact("Game Over par explosion d'écran."), 1);
    EXPECT_EQ(world.gameOvers, 0) << "only the screen breakages end the level";
}

// The world already holds one WorldBoundariesCollision with the default pitch range, so a count of
// exactly 1 also shows that a valid range logs nothing.
TEST(ScreenImpacts, InvertedPitchRangesAreReportedInTheGamesWords)
{
    // Capturing starts before the world is built, so that messages logged while components are
    // added are counted.
    testing_support::LogCapture logs;
    ImpactWorld world;
    WorldBoundariesCollision::Settings boundaries;
    boundaries.m_audioSourcePitch = engine::Vector2(1.2f, 0.8f);
    world.scene.CreateObject("Bad boundaries").AddComponent<WorldBoundariesCollision>(boundaries);
    Gribo::ScreenBreakages::Settings breakages;
    breakages.m_pitchMin = 1.2f;
    breakages.m_pitchMax = 0.8f;
    world.scene.CreateObject("Bad breakages").AddComponent<Gribo::ScreenBreakages>(breakages);

    EXPECT_EQ(logs.CountExact("<b>WorldboundariesCollision ></b> La valeur gauche du pitch audio doit être "
                              "inférieure à celle droite."),
              1);
    EXPECT_EQ(logs.CountExact("<b>ScreenBreakaged ></b> _picthMin doit être inférieur à _pitchMax."), 1);
}

} // namespace
} // namespace player_test
