#include "app/app_layer.h"

namespace app {
namespace {

// Placeholder until the animation layer is wired in.
class AnimationLayer final : public AppLayer
{
public:
    bool Install(engine::Engine&, const AppOptions&) override { return true; }
};

} // namespace

std::unique_ptr<AppLayer> MakeAnimationLayer()
{
    return std::make_unique<AnimationLayer>();
}

} // namespace app
