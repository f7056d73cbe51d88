#include "app/app_layer.h"

#include "game/game_registration.h"

namespace app {
namespace {

class GameLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions&) override
    {
        Gribo::RegisterGame(engine);
        return true;
    }
};

} // namespace

std::unique_ptr<AppLayer> MakeGameLayer()
{
    return std::make_unique<GameLayer>();
}

} // namespace app
