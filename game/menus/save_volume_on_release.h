// SaveVolumeOnRelease: the settings sliders' wiring that stores a volume. A change made while the
// player holds the slider is saved once the slider is let go; a change made without holding it (a
// tap whose press and release arrive in one frame) is saved in the frame it happens. Must come
// after the slider's SliderSetVolume, whose enable hook sets the slider from the saved volume.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class Slider;
}

namespace Gribo {

class SliderSetVolume;

class SaveVolumeOnRelease final : public engine::Behaviour
{
public:
    SaveVolumeOnRelease() = default;
    SaveVolumeOnRelease(engine::Ref<engine::Slider> slider, engine::Ref<SliderSetVolume> volume)
        : _slider(slider), _volume(volume)
    {}
    SaveVolumeOnRelease(const SaveVolumeOnRelease& other)
        : Behaviour(other), _slider(other._slider), _volume(other._volume)
    {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Save();

    engine::Ref<engine::Slider> _slider;
    engine::Ref<SliderSetVolume> _volume;
    bool _changed = false;
    engine::Subscription _valueChanged;
};

} // namespace Gribo
