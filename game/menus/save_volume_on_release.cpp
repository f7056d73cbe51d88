/*
 * Remembers that the slider's value changed and saves the volume once the slider is no longer
 * pressed, or when the component is disabled.
 */
#include "game/menus/save_volume_on_release.h"

#include "engine/ui/selectable.h"
#include "game/menus/slider_set_volume.h"

namespace Gribo {

void SaveVolumeOnRelease::OnEnable()
{
    _changed = false;
    if (engine::Slider* slider = _slider.Get())
    {
        _valueChanged = slider->m_onValueChanged.Subscribe([this](float) { _changed = true; }, this);
    }
}

void SaveVolumeOnRelease::OnDisable()
{
    _valueChanged.Reset();
    // Closing the screen mid-drag must not lose the volume the player chose.
    if (_changed)
    {
        Save();
    }
}

void SaveVolumeOnRelease::Update()
{
    const engine::Slider* slider = _slider.Get();
    // A slider that no longer exists counts as released, so a pending change is still saved.
    if (_changed && (slider == nullptr || !slider->IsPressed()))
    {
        Save();
    }
}

void SaveVolumeOnRelease::Save()
{
    // Cleared first, so one change leads to one save.
    _changed = false;
    if (SliderSetVolume* volume = _volume.Get())
    {
        volume->SaveToPlayerData();
    }
}

} // namespace Gribo
