// Scripted input for runs without a player: --click presses, and the steps of a --script file
// (holds, tilts, hops, clicks and keys), applied at the start of each frame. Clicks and keys become
// platform events, so the UI and the input service see them as they would from a window.
#pragma once

#include "app/app_options.h"

namespace engine {
class InputService;
class PlatformService;
} // namespace engine

namespace app {

class ScriptedInput
{
public:
    explicit ScriptedInput(const AppOptions& options) : _options(options) {}
    void BeforeFrame(engine::PlatformService& platform, engine::InputService* input, int64_t frame) const;

private:
    void Click(engine::PlatformService& platform, float x, float y) const;
    void ApplyScript(engine::PlatformService& platform, engine::InputService& input, int64_t frame) const;

    const AppOptions& _options;
};

} // namespace app
