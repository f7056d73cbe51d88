#include "app/app_layer.h"

namespace app {
namespace {

// Placeholder until the input layer is wired in.
class InputLayer final : public AppLayer
{
public:
    bool Install(engine::Engine&, const AppOptions&) override { return true; }
};

} // namespace

std::unique_ptr<AppLayer> MakeInputLayer()
{
    return std::make_unique<InputLayer>();
}

} // namespace app
