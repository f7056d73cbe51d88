// What the platform keeps of the display and the window's focus: the requests a settings change
// makes, and the focus events of the window.
#include "engine/platform/platform_service.h"

#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::PlatformEvent;

TEST(PlatformDisplayTest, FocusFollowsTheWindowsEventsAndRequestsAreKept)
{
    engine::Engine engine;
    auto& platform = engine.AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Headless, ::testing::TempDir()), 0);
    EXPECT_TRUE(platform.HasFocus()) << "a run starts with focus";
    EXPECT_EQ(platform.Display(), (engine::PlatformService::DisplayRequest{false, true}));

    PlatformEvent lost;
    lost.type = PlatformEvent::Type::FocusLost;
    platform.QueueEvent(lost);
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(platform.HasFocus());
    PlatformEvent gained;
    gained.type = PlatformEvent::Type::FocusGained;
    platform.QueueEvent(gained);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(platform.HasFocus());

    platform.SetFullscreen(true);
    platform.SetVsync(false);
    EXPECT_EQ(platform.Display(), (engine::PlatformService::DisplayRequest{true, false}));
}

} // namespace
