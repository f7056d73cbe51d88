#include "app/app_layer.h"

namespace app {
namespace {

// Placeholder until the render layer is wired in.
class RenderLayer final : public AppLayer
{
public:
    bool Install(engine::Engine&, const AppOptions&) override { return true; }
};

} // namespace

std::unique_ptr<AppLayer> MakeRenderLayer()
{
    return std::make_unique<RenderLayer>();
}

} // namespace app
