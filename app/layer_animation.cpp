// The animation layer of the program: the animation service, with the game's controllers and clips
// loaded once at start from the content folder. A damaged file is reported and left out; the game
// runs on without it.
#include "app/app_layer.h"

#include "engine/anim/animation_service.h"
#include "engine/core/engine.h"
#include "engine/platform/content_folder.h"

namespace app {
namespace {

class AnimationLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions&) override
    {
        auto& service = engine.AddService(std::make_unique<engine::AnimationService>(),
                                          engine::AnimationService::kPriority);
        service.LoadContent(engine::ContentPath("anim"));
        return true;
    }
};

} // namespace

std::unique_ptr<AppLayer> MakeAnimationLayer()
{
    return std::make_unique<AnimationLayer>();
}

} // namespace app
