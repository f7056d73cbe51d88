// An audio listener: the ears of the scene. Enabling it puts it in charge; with none enabled
// nothing is heard (sources keep playing silently). When several are enabled, the one enabled last
// is in charge and a warning names them.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioService;

class AudioListener final : public Component
{
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* _service = nullptr;
};

} // namespace engine
