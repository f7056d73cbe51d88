// Which rectangle a direction moves the focus to, over small layouts drawn as tables.
#include "engine/ui/focus_picking.h"
#include "engine/ui/nav_repeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::NavDirection;
using engine::Rect;

// A home-like layout: a wide button on top, a row of four below it, a back button at the bottom left.
const std::vector<Rect> kHome = {
    {120, 600, 300, 120}, // 0 wide
    {20, 460, 110, 110},  // 1 row
    {150, 460, 110, 110}, // 2 row
    {280, 460, 110, 110}, // 3 row
    {410, 460, 110, 110}, // 4 row
    {20, 100, 200, 80},   // 5 back
};

// A settings-like column: two wide sliders, then two arrows side by side and a back button.
const std::vector<Rect> kColumn = {
    {80, 700, 380, 40}, // 0 slider
    {80, 560, 380, 40}, // 1 slider
    {80, 400, 190, 80}, // 2 back
    {300, 400, 70, 70}, // 3 arrow left
    {390, 400, 70, 70}, // 4 arrow right
};

struct PickCase
{
    const char* m_name;
    const std::vector<Rect>* m_layout;
    int m_from;
    NavDirection m_direction;
    int m_expected;
};

void PrintTo(const PickCase& c, std::ostream* out)
{
    *out << c.m_name;
}

const PickCase kPicks[] = {
    {"row: right goes to the neighbour", &kHome, 1, NavDirection::Right, 2},
    {"row: left from the first finds nothing", &kHome, 1, NavDirection::Left, -1},
    {"row: up from under the wide one reaches it", &kHome, 3, NavDirection::Up, 0},
    {"row: up from the far end still reaches the wide one", &kHome, 4, NavDirection::Up, 0},
    {"wide: down goes to the nearest of the row under it", &kHome, 0, NavDirection::Down, 2},
    {"row: down from the far column goes to the back button", &kHome, 4, NavDirection::Down, 5},
    {"back: up goes to the button above nearest its middle", &kHome, 5, NavDirection::Up, 1},
    {"wide: up at the top finds nothing", &kHome, 0, NavDirection::Up, -1},
    {"column: down from a slider goes to the next slider", &kColumn, 0, NavDirection::Down, 1},
    {"column: down from the last slider goes to the nearest below", &kColumn, 1, NavDirection::Down, 2},
    {"arrows: right steps along the row", &kColumn, 3, NavDirection::Right, 4},
    {"back: right goes to the nearest arrow", &kColumn, 2, NavDirection::Right, 3},
    {"arrow: up goes to the slider above", &kColumn, 4, NavDirection::Up, 1},
};

class PickTest : public ::testing::TestWithParam<PickCase>
{};

TEST_P(PickTest, TheFocusMovesToTheNearestElementThatWay)
{
    const PickCase& c = GetParam();
    const std::vector<Rect>& layout = *c.m_layout;
    EXPECT_EQ(engine::PickInDirection(layout[static_cast<size_t>(c.m_from)], c.m_direction, layout),
              c.m_expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PickTest, testing::ValuesIn(kPicks));

TEST(PickFirstTest, TheFirstFocusIsTheHighestThenTheLeftmost)
{
    EXPECT_EQ(engine::PickFirst(kHome), 0);
    const std::vector<Rect> row = {{300, 100, 50, 50}, {20, 100, 50, 50}, {160, 90, 50, 60}};
    EXPECT_EQ(engine::PickFirst(row), 1) << "equal tops: the leftmost";
    EXPECT_EQ(engine::PickFirst({}), -1);
}

// A held direction (frames of 1/32 s, exact in floats): one step at once, none until the delay,
// then one per interval; a new direction steps at once and starts its own delay.
TEST(NavRepeatTest, AHeldDirectionStepsOnceThenRepeatsAfterTheDelay)
{
    engine::NavRepeatSettings settings;
    settings.m_delay = 0.5f;
    settings.m_interval = 0.125f;
    engine::NavRepeat repeat(settings);
    const float frame = 1.0f / 32.0f;
    std::vector<int> stepFrames;
    for (int i = 0; i < 30; ++i)
    {
        if (repeat.Update(NavDirection::Down, frame))
        {
            stepFrames.push_back(i);
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{0, 16, 20, 24, 28}));

    EXPECT_EQ(repeat.Update(NavDirection::Left, frame), NavDirection::Left)
        << "a new direction steps at once";
    EXPECT_FALSE(repeat.Update(NavDirection::Left, frame));
    EXPECT_FALSE(repeat.Update(std::nullopt, frame));
    EXPECT_EQ(repeat.Update(NavDirection::Left, frame), NavDirection::Left) << "released and held again";
    EXPECT_EQ(repeat.Update(NavDirection::Left, 10.0f), NavDirection::Left);
    EXPECT_FALSE(repeat.Update(NavDirection::Left, frame)) << "a long frame gives one step, not a burst";
}

} // namespace
