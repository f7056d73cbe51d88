#include "app/app_layer.h"

namespace app {
namespace {

// Placeholder until the audio layer is wired in.
class AudioLayer final : public AppLayer
{
public:
    bool Install(engine::Engine&, const AppOptions&) override { return true; }
};

} // namespace

std::unique_ptr<AppLayer> MakeAudioLayer()
{
    return std::make_unique<AudioLayer>();
}

} // namespace app
