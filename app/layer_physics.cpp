#include "app/app_layer.h"

namespace app {
namespace {

// Placeholder until the physics layer is wired in.
class PhysicsLayer final : public AppLayer
{
public:
    bool Install(engine::Engine&, const AppOptions&) override { return true; }
};

} // namespace

std::unique_ptr<AppLayer> MakePhysicsLayer()
{
    return std::make_unique<PhysicsLayer>();
}

} // namespace app
