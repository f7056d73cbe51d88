// The physics layer of the program: the physics world. Its bodies describe their velocities in
// the --dump-state file themselves.
#include "app/app_layer.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_service.h"

namespace app {
namespace {

constexpr int kPhysicsPriority = 30;

class PhysicsLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions&) override
    {
        engine.AddService(std::make_unique<engine::PhysicsService>(), kPhysicsPriority);
        return true;
    }
};

} // namespace

std::unique_ptr<AppLayer> MakePhysicsLayer()
{
    return std::make_unique<PhysicsLayer>();
}

} // namespace app
