// How the program puts the engine together: each engine layer has one AppLayer that installs its
// service into the engine, reads its options, and may act before and after each frame (scripted
// input, screenshots, recording). The program owns the list and calls them in order.
#pragma once

#include "app/app_options.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class AppLayer
{
public:
    virtual ~AppLayer() = default;
    /// Adds the layer's service to the engine. Returns false when the layer cannot run.
    virtual bool Install(engine::Engine& engine, const AppOptions& options) = 0;
    /// Before the engine runs frame number `frame` (1-based).
    virtual void BeforeFrame(engine::Engine&, int64_t /*frame*/) {}
    /// After the engine ran frame number `frame` (rendered, not yet shown).
    virtual void AfterFrame(engine::Engine&, int64_t /*frame*/, bool /*lastFrame*/) {}
    /// Once, after the last frame, before the engine is destroyed.
    virtual void Shutdown(engine::Engine&) {}
    /// After a failed Install: the bad option that made it fail, one line (the program exits 2);
    /// empty when the layer cannot run for another reason (exit 1).
    virtual std::string OptionError() const { return {}; }
    /// After Shutdown: an output the options asked for could not be written (the program exits 1).
    virtual bool OutputFailed() const { return false; }
    /// After Shutdown: non-zero when the layer found the run failed (a replay that diverged).
    virtual int ExitCode() const { return 0; }
};

/// Registers the game's scenes and methods. Installed first: registering needs no other layer, and
/// the program checks the start scene before the heavier layers start.
std::unique_ptr<AppLayer> MakeGameLayer();
// One per engine layer, each in app/layer_<name>.cpp, in the order the program installs them.
std::unique_ptr<AppLayer> MakeInputLayer();
std::unique_ptr<AppLayer> MakePhysicsLayer();
std::unique_ptr<AppLayer> MakeAnimationLayer();
std::unique_ptr<AppLayer> MakeAudioLayer();
std::unique_ptr<AppLayer> MakeRenderLayer();
/// --record and --replay; installed last, since it reads the input and platform services.
std::unique_ptr<AppLayer> MakeReplayLayer();

} // namespace app
