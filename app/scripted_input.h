// Scripted pointer presses (--click) for runs without a player: each becomes a move, a press and a
// release of the left mouse button at the start of its frame.
#pragma once

#include "app/app_options.h"

namespace engine {
class PlatformService;
}

namespace app {

class ScriptedInput
{
public:
    explicit ScriptedInput(const AppOptions& options) : _options(options) {}
    void BeforeFrame(engine::PlatformService& platform, int64_t frame) const;

private:
    const AppOptions& _options;
};

} // namespace app
